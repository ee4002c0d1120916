// Setting a game up and starting deals: the card size forced by narrow screens with its advice,
// the piles and history cleared, the deal drawn (with the deal animation behind the input
// filter), the clock, Autoplay after the deal, and every game of the catalogue dealt.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/games_dat.h"
#include "engine/end_of_game.h"
#include "engine/game_setup.h"
#include "engine/play_history.h"
#include "engine_fixture.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/drawing_fixture.h"

namespace {

// Checks the steps that lead from a chosen game to a running deal, by setting parameters and
// settings, calling one engine function and reading back run state and what the fake window
// recorded. Card size tests run under a faked screen, deal tests under a small 52-card layout, and
// the last test under the real game data with a real drawing surface. The faked screen is
// process-wide state: the override hands out a pointer to its own member, so it must outlive the
// calls that read the screen, and its destructor clears the override instead of bringing back an
// earlier one.
struct ScreenOverride {
  platform::ScreenInfo info;
  explicit ScreenOverride(int width) : info{width, 768, 32, 1, 96} { platform::SetScreenOverride(&info); }
  ~ScreenOverride() { platform::SetScreenOverride(nullptr); }
};

// Puts a game of a given table size class on a screen of a given width. An empty saved letter
// means that no earlier choice was replaced; the saved set number is then left empty too, so the
// pair stays consistent.
struct SizeFixture : EngineFixture {
  ScreenOverride screen;
  SizeFixture(int width, int sizeClass, const char* letter, const char* saved = "")
      : screen(width) {
    P(gp::TableSizeClass, sizeClass);
    Set(sb::CardSizeLetter, letter);
    Set(sb::CardSetNumber, "002");
    Set(sb::SavedCardSizeLetter, saved);
    Set(sb::SavedCardSetNumber, *saved ? "002" : "");
    Set(sb::GameName, "Freecell");
  }
  // Keys alone, in the order shown, so a test can compare the whole list and notice an extra
  // advice as well as a wrong one.
  std::vector<std::string> AdviceKeys() const {
    std::vector<std::string> keys;
    for (const auto& a : window.advice) keys.push_back(a.key);
    return keys;
  }
};

// The narrower limit of a class is tested first: class 1 below 650 and class 2 below 810 force M.
// Past that, class 1 below 810, class 2 below 1100 and any class below 650 merely replace S with
// B. The limits are exclusive, so 810 and 1100 themselves fit.
TEST(CardSizeForScreen, EachCaseOfTheTable) {
  struct Case {
    const char* name;
    int width, sizeClass;
    const char* letter;
    const char* saved;
    const char* expectLetter;
    const char* expectSaved;
    const char* advice;  // "" none
  };
  // A replaced letter moves to the saved setting. The last two rows start from a saved letter: at
  // width 640 with class 0, a saved B returns and the saved setting is emptied, while a saved S is
  // too small for that width, so B is played and S stays saved.
  const std::vector<Case> cases{
      {"class 1 below 650 takes M", 640, 1, "S", "", "M", "S", "Msg_Cards_Medium_640x480"},
      {"class 1 below 650 from B", 640, 1, "B", "", "M", "B", "Msg_Cards_Medium_640x480"},
      {"class 1 below 650 keeps M", 640, 1, "M", "", "M", "", ""},
      {"class 2 below 810 takes M", 800, 2, "B", "", "M", "B", "Msg_Cards_Medium_800x600"},
      {"class 2 below 1100 turns S into B", 1024, 2, "S", "", "B", "S", "Msg_Cards_Large"},
      {"class 2 below 1100 keeps B", 1024, 2, "B", "", "B", "B", ""},
      {"any class below 650 turns S into B", 640, 0, "S", "", "B", "S", "Msg_Cards_Large"},
      {"class 1 below 810 turns S into B", 800, 1, "S", "", "B", "S", "Msg_Cards_Large"},
      {"class 1 at 810 fits", 810, 1, "S", "", "S", "", ""},
      {"class 2 at 1100 fits", 1100, 2, "S", "", "S", "", ""},
      {"a fitting game brings the saved B back", 640, 0, "M", "B", "B", "", ""},
      {"a saved S stays saved and plays B", 640, 0, "M", "S", "B", "S", ""},
  };
  // A fresh fixture per row is needed because the check leaves marks in the run state and rewrites
  // the settings, which would change the outcome of the next row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SizeFixture f(c.width, c.sizeClass, c.letter, c.saved);
    FitCardSizeToScreen(f.engine);
    EXPECT_EQ(f.Get(sb::CardSizeLetter), c.expectLetter);
    EXPECT_EQ(f.Get(sb::SavedCardSizeLetter), c.expectSaved);
    if (*c.advice) {
      ASSERT_EQ(f.AdviceKeys(), std::vector<std::string>{c.advice});
      EXPECT_EQ(f.window.advice[0].page, 0);
      // Giving the advice also raises this word from 0 to 1, which is why tests that repeat the
      // check put it back to 0 first.
      EXPECT_EQ(f.rs.gameObject.Word(mg::CardSizeCheck), 1);
    } else {
      EXPECT_TRUE(f.window.advice.empty());
    }
    // Forcing M changes the set as well as the letter: the fixture starts with set 002 and ends
    // with 003. Rows that begin with M are left out, since nothing is forced there.
    if (std::string(c.expectLetter) == "M" && std::string(c.letter) != "M") {
      EXPECT_EQ(f.Get(sb::CardSetNumber), "003");
    }
  }
}

// The wording depends on the game name and on the case chosen: 640 with class 1 gives the medium
// text, 1024 with class 2 the large one.
TEST(CardSizeForScreen, AdviceTexts) {
  SizeFixture f(640, 1, "S");
  FitCardSizeToScreen(f.engine);
  ASSERT_EQ(f.window.advice.size(), 1u);
  EXPECT_EQ(f.window.advice[0].text,
            "Your video card's display is 640x480 pixels. For the best graphics display the screen resolution should "
            "be set to 800x600 pixels or higher. However, it's possible to play Freecell using a predefined cards set.");
  // This second fixture replaces the screen override of the first, which is still alive. That
  // works because the first one has finished its check by now.
  SizeFixture large(1024, 2, "S");
  FitCardSizeToScreen(large.engine);
  ASSERT_EQ(large.window.advice.size(), 1u);
  EXPECT_EQ(large.window.advice[0].text,
            "You have selected the Large size Card Set. It's possible to play Freecell using the Normal size Card Set.");
}

// Follows the letter through three checks at width 640: S becomes M with an advice, class 0 then
// plays B, and class 1 forces M again. The size changes each time, yet the list of advices stays
// at one entry.
TEST(CardSizeForScreen, TheAdviceComesOncePerRun) {
  SizeFixture f(640, 1, "S");
  FitCardSizeToScreen(f.engine);
  // The next game switch: a class-0 game plays B, then a class-1 game forces M again.
  f.rs.gameObject.SetWord(mg::CardSizeCheck, 0);
  f.P(gp::TableSizeClass, 0);
  FitCardSizeToScreen(f.engine);
  EXPECT_EQ(f.Get(sb::CardSizeLetter), "B");
  f.rs.gameObject.SetWord(mg::CardSizeCheck, 0);
  f.P(gp::TableSizeClass, 1);
  FitCardSizeToScreen(f.engine);
  EXPECT_EQ(f.Get(sb::CardSizeLetter), "M");
  EXPECT_EQ(f.window.advice.size(), 1u);
}

// The mark is set by hand before the check. It silences the large advice even at width 1024, but
// it must not stop the change from S to B.
TEST(CardSizeForScreen, TheLargeAdviceSharesTheShownMarkOf800) {
  SizeFixture f(1024, 2, "S");
  f.rs.gameObject.SetWord(mg::Advice800Shown, 1);
  FitCardSizeToScreen(f.engine);
  EXPECT_EQ(f.Get(sb::CardSizeLetter), "B");
  EXPECT_TRUE(f.window.advice.empty());
}

TEST(CardSizeForScreen, ASizeDealtWithBeforeBringsNoAdvice) {
  // A saved choice exists already, or the check ran at start-up: the size is forced silently.
  for (int check : {0, 2}) {
    // The two rounds separate the two reasons for silence: check 0 comes with a saved S, check 2
    // with no saved letter.
    SizeFixture f(640, 1, "B", check == 0 ? "S" : "");
    f.rs.gameObject.SetWord(mg::CardSizeCheck, check);
    FitCardSizeToScreen(f.engine);
    EXPECT_EQ(f.Get(sb::CardSizeLetter), "M");
    EXPECT_TRUE(f.window.advice.empty()) << check;
  }
}

TEST(SetupGameTest, LoadsTheGameMarksThePilesAbsentAndSetsTheCommands) {
  testing_support::TempFolder folder;
  GamesDatData data;
  GameParamsT params;
  params.Set(gp::CardCount, 52);
  params.Set(gp::TableauCount, 8);
  params.Set(gp::FoundationCount, 4);
  params.Set(gp::NoHistory, 1);
  params.Set(gp::AutoplayAllowed, 0);
  params.Set(gp::SuitDisplay, 2);
  data.games = {{{4, 1, false, false, "Freecell"}, params}};
  folder.Write("GAMES.DAT", EncodeGamesDat(data));
  EngineFixture f;
  LoadGamesCatalog(f.rs.gamesCatalog, folder.path());
  f.Set(sb::GameNumber, "0001");
  // The coordinates planted here belong to slots beyond the game's 8 columns and 4 foundations.
  // Starting from 300 proves that SetupGame writes the absent marks, rather than finding them
  // there already.
  f.rs.gameObject.SetFoundationX(15, 300);
  f.rs.gameObject.SetReserveY(9, 300);
  f.rs.tableau.TableauX[39] = 300;
  EXPECT_TRUE(SetupGame(f.engine));
  EXPECT_EQ(f.rs.gameParams[gp::TableauCount], 8);
  EXPECT_EQ(f.rs.gameObject.GetFoundationX(15), kAbsentFoundationCoord);
  EXPECT_EQ(f.rs.gameObject.GetReserveY(9), kAbsentReserveCoord);
  EXPECT_EQ(f.rs.tableau.TableauX[39], kAbsentTableauCoord);
  EXPECT_EQ(f.rs.gameObject.Word(mg::LoadedSuitDisplay), 2);
  // Follows from NoHistory being 1 in the file; the next line follows from AutoplayAllowed being
  // 0.
  EXPECT_FALSE(f.window.holdAndExitEnabled);
  EXPECT_FALSE(f.window.autoplayEnabled);

  // A game the file cannot give: every parameter 0, so the next deal tries again.
  std::string damaged = EncodeGamesDat(data);
  const size_t row = damaged.find("\r\n0371");
  ASSERT_NE(row, std::string::npos);
  // Skips the two line break characters of the match, then turns the 1-based cell start into an
  // offset. The replacement is as wide as the cell, so the rest of the file keeps its positions.
  damaged.replace(row + 2 + size_t(ParamCellStart(0)) - 1, size_t(kParamCellWidth), std::string(kParamCellWidth, 'x'));
  // The catalogue in memory is not loaded again. The failure below therefore shows that SetupGame
  // reads the parameters from the file on every call.
  folder.Write("GAMES.DAT", damaged);
  f.P(gp::NoHistory, 0);
  EXPECT_FALSE(SetupGame(f.engine));
  EXPECT_FALSE(f.dialogs.boxes.empty());
  EXPECT_EQ(f.rs.gameParams[gp::CardCount], 0);
  EXPECT_TRUE(f.window.holdAndExitEnabled);
}

// ---- New deals ----

struct DealFixture : EngineFixture {
  // The counts must add up to the deck: 2 columns of 3 cards and 46 in the stock make 52. The old
  // snapshots and move records are planted so that a deal can be seen to clear them.
  DealFixture() {
    // A small game of two columns of three cards each and a stock of the rest.
    P(gp::TableauCount, 2);
    P(gp::TableauDealCounts(1), 3);
    P(gp::TableauDealCounts(2), 3);
    P(gp::TableauFaceUpCounts(1), 1);
    P(gp::TableauFaceUpCounts(2), 1);
    P(gp::HasStock, 1);
    P(gp::StockDealCount, 46);
    P(gp::FoundationCount, 4);
    P(gp::AutoplayAllowed, 1);
    Set(sb::DealAnimation, "Y");
    Set(sb::CardMoveDelay, "0");
    rs.piles.undoSnapshots[0] = {"old"};
    rs.piles.redoSnapshots[0] = {"old"};
    rs.piles.moveRecords = {"001,", "002,"};
  }
};

TEST(StartNewGameTest, DealsDrawsAndStartsTheClock) {
  DealFixture f;
  EXPECT_TRUE(StartNewGame(f.engine, 1, true, 2, false));
  EXPECT_EQ(f.Flag(GameRunningFlag), 1);
  EXPECT_EQ(f.Flag(GameWonFlag), 0);
  EXPECT_EQ(f.Flag(ClockRunningFlag), 1);
  EXPECT_EQ(CellCount(f.Column(1)), 3u);
  EXPECT_EQ(CellCount(f.Stock()), 46u);
  for (const PileList& lines : f.rs.piles.undoSnapshots) EXPECT_TRUE(lines.empty());
  for (const PileList& lines : f.rs.piles.redoSnapshots) EXPECT_TRUE(lines.empty());
  EXPECT_EQ(f.rs.piles.moveRecords.undo, "");
  EXPECT_EQ(f.rs.piles.moveRecords.redo, "");
  // The opening score is the 52 cards of the deck counted as a debt under the scoring system set
  // by the fixture.
  EXPECT_EQ(f.Get(sb::CurrentScore), "-52");
  EXPECT_EQ(f.window.scoreText, "-52");
  EXPECT_EQ(f.rs.gameObject.Word(mg::StockPass), 1);
  EXPECT_EQ(f.rs.gameObject.Word(mg::FirstMoveState), -1);
  // The filter from before the deal is back and every busy state begun has been ended; a leftover
  // of either would keep the player locked out after the deal.
  EXPECT_EQ(f.window.filter, "saved");
  EXPECT_EQ(f.window.busyDepth, 0);
  const std::vector<std::string>& calls = f.window.calls;
  // A call that was not recorded yields the size of the list. The first comparison would then
  // still pass if the restore were missing, so the second one checks that it really happened.
  auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  EXPECT_LT(at("install block filter"), at("restore saved hook"));
  EXPECT_LT(at("restore saved hook"), std::ptrdiff_t(calls.size()));
  const std::string sep = platform::TimeSeparator();
  EXPECT_EQ(f.window.timeText, "0" + sep + "00" + sep + "00");
  // 61,000 ms are one minute and one second. The text is refreshed by hand, as the virtual clock
  // moves just the time.
  f.clock.Advance(61'000);
  RefreshTimeDisplay(f.engine);
  EXPECT_EQ(f.window.timeText, "0" + sep + "01" + sep + "01");
}

TEST(StartNewGameTest, QueuedInputIsHandledThroughTheDealFilter) {
  DealFixture f;
  std::string filterWhenHandled;
  f.window.onWinningAnimation = nullptr;
  // The timer fires when events are processed, and this test runs no event loop itself. So the
  // text is filled in if the deal handles events, and it tells which filter was in place at that
  // moment.
  QTimer::singleShot(0, [&] { filterWhenHandled = f.window.filter; });
  StartNewGame(f.engine, 1, true, 2, false);
  EXPECT_EQ(filterWhenHandled, "block");
}

// The animation needs both the setting and the caller's consent. The rounds refuse one at a time:
// setting N with animate true, then setting Y with animate false.
TEST(StartNewGameTest, WithoutTheDealAnimationNoFilterIsNeeded) {
  for (const char* setting : {"N", "Y"}) {
    DealFixture f;
    f.Set(sb::DealAnimation, setting);
    const bool animate = std::string(setting) == "N";  // the setting "N" wins over the caller's wish
    StartNewGame(f.engine, 1, animate, 2, false);
    EXPECT_FALSE(f.window.Called("install block filter")) << setting;
    EXPECT_EQ(f.Flag(GameRunningFlag), 1);
  }
}

// The fourth argument decides about the number: 1 keeps the one in the settings and the deal does
// not count for statistics, 2 draws a new number of 13 characters and the deal counts.
TEST(StartNewGameTest, ANewNumberOnlyWhenAskedFor) {
  DealFixture f;
  f.Set(sb::DealNumber, "1234567890123");
  StartNewGame(f.engine, 1, false, 1, false);
  EXPECT_EQ(f.Get(sb::DealNumber), "1234567890123");
  EXPECT_EQ(f.rs.gameObject.Word(mg::CountsForStatistics), 0);
  const std::string again = f.Column(1) + f.Column(2);
  StartNewGame(f.engine, 1, false, 1, false);
  EXPECT_EQ(f.Column(1) + f.Column(2), again) << "the same number deals the same cards";
  StartNewGame(f.engine, 1, false, 2, false);
  EXPECT_NE(f.Get(sb::DealNumber), "1234567890123");
  EXPECT_EQ(f.Get(sb::DealNumber).size(), 13u);
  EXPECT_EQ(f.rs.gameObject.Word(mg::CountsForStatistics), 1);
}

TEST(StartNewGameTest, TheDealsBaseCodesArePutBackBeforeTheNextDeal) {
  DealFixture f;
  f.P(gp::TableauBaseCodes(1), 7);
  // With false the parameters are saved to the backup, so this must come after the 7 and before
  // the 99. The deal then copies the 7 back over the 99.
  SaveRestorePileParams(false, f.rs.gameParams, f.rs.ruleRowBackup);
  f.P(gp::TableauBaseCodes(1), 99);  // as a deal may write it
  StartNewGame(f.engine, 1, false, 2, false);
  EXPECT_EQ(f.rs.gameParams[gp::TableauBaseCodes(1)], 7);
}

TEST(StartNewGameTest, AutoplayRunsAfterTheWaitWhenOn) {
  for (bool on : {false, true}) {
    DealFixture f;
    SetAutoplayChecked(f.rs, f.window, on);
    int runs = 0;
    // Starts at -1 so that a hook that ran without any wait, giving 0, differs from one that did
    // not run. Animation is off and the move delay is 0, so the 800 ms measured are the pause
    // before Autoplay alone.
    int64_t waitedBefore = -1;
    f.engine.autoPlayAfterDeal = [&](EngineContext&) {
      ++runs;
      waitedBefore = f.clock.waitedMs;
    };
    StartNewGame(f.engine, 1, false, 2, false);
    EXPECT_EQ(runs, on ? 1 : 0);
    if (on) {
      EXPECT_EQ(waitedBefore, 800);
    }
  }
}

// A failed deal must still undo its busy state and leave both the game and the clock stopped,
// besides telling the player with a box.
TEST(StartNewGameTest, NothingToDealLeavesNoDealRunning) {
  DealFixture f;
  f.P(gp::CardCount, 60);  // no deck of such a size
  EXPECT_FALSE(StartNewGame(f.engine, 1, true, 2, false));
  EXPECT_EQ(f.Flag(GameRunningFlag), 0);
  EXPECT_EQ(f.Flag(ClockRunningFlag), 0);
  EXPECT_EQ(f.window.busyDepth, 0);
  EXPECT_FALSE(f.dialogs.boxes.empty());
}

// Deal 0 leaves the cards in place even though the fourth argument asks for a new number, and it
// still reports success with the game running.
TEST(StartNewGameTest, DealZeroKeepsThePiles) {
  DealFixture f;
  StartNewGame(f.engine, 1, false, 2, false);
  const std::string column = f.Column(1);
  EXPECT_TRUE(StartNewGame(f.engine, 0, false, 2, false));
  EXPECT_EQ(f.Column(1), column);
  EXPECT_EQ(f.Flag(GameRunningFlag), 1);
}

// Milliseconds are cut to whole seconds, not rounded: 20,999 gives 20. Hours have no leading zero
// and run past 24, minutes and seconds take two digits, and a negative time counts as zero.
TEST(ClockTextTest, HoursAreNotLimitedToADay) {
  const std::string s = platform::TimeSeparator();
  EXPECT_EQ(ClockText(0), "0" + s + "00" + s + "00");
  EXPECT_EQ(ClockText(20'999), "0" + s + "00" + s + "20");
  EXPECT_EQ(ClockText((26 * 3600 + 3 * 60 + 9) * 1000LL), "26" + s + "03" + s + "09");
  EXPECT_EQ(ClockText(-5), "0" + s + "00" + s + "00");
}

TEST(ClockTextTest, TheClockKeepsCountingAcrossMidnight) {
  // The clock runs on monotonic ticks: what the time of day does plays no part.
  EngineFixture f;
  StartGameClock(f.rs.state);
  SetStateFlag(f.rs.state, ClockRunningFlag, 1);
  f.clock.Advance(20'000);
  RefreshTimeDisplay(f.engine);
  const std::string s = platform::TimeSeparator();
  EXPECT_EQ(f.window.timeText, "0" + s + "00" + s + "20");
  // With the flag off a refresh leaves the text alone: 40 seconds have passed by then, but 20
  // remain on display.
  SetStateFlag(f.rs.state, ClockRunningFlag, 0);
  f.clock.Advance(20'000);
  RefreshTimeDisplay(f.engine);
  EXPECT_EQ(f.window.timeText, "0" + s + "00" + s + "20") << "a stopped clock keeps its time";
}

// ---- Every game of the catalogue ----

TEST(StartNewGameCatalog, EveryGameIsDealtDrawnAndTimed) {
  // Opened once and shared by all the games; the shared pointer keeps the library open while any
  // run state still holds it.
  auto library = std::shared_ptr<platform::ResourceModule>(
      platform::ResourceModule::Open(std::string(MIRTELLO_PROGRAM_FOLDER) + "/TRV.RGF"));
  ASSERT_TRUE(library->IsOpen());
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  int games = 0;
  // Game numbers have gaps, so the whole range is tried and numbers missing from the catalogue are
  // skipped.
  for (int n = 0; n < 1000; ++n) {
    if (FindGameIndex(catalog, n) < 0) continue;
    SCOPED_TRACE("game " + std::to_string(n));
    ++games;
    testing_support::VirtualClock clock;
    testing_support::RecordingDialogs dialogs;
    testing_support::RecordingSound sound;
    ScreenOverride screen(1024);
    // New for every game, so that no pile, setting or picture left by one deal can help or spoil
    // the next.
    RunState rs;
    FillCardTable(rs.cardTable);
    rs.gamesCatalog = catalog;
    SetResLibHandle(rs.state, library);
    WriteSetting(rs.settings, sb::ScoringSystem, "01");
    WriteSetting(rs.settings, sb::GameNumber, std::to_string(n));
    WriteSetting(rs.settings, sb::CardSizeLetter, "B");
    WriteSetting(rs.settings, sb::CardSetNumber, "001");
    WriteSetting(rs.settings, sb::DeckBackNumber, "001");
    WriteSetting(rs.settings, sb::DealAnimation, "Y");
    WriteSetting(rs.settings, sb::CardMoveDelay, "0");
    rs.gameObject.SetWord(mg::LoadedSuitDisplay, 4);
    testing_support::RecordingMainWindow window;
    SurfaceWindow table;
    table.client = {1016, 700};
    table.surface.Resize(1016, 700);
    EngineContext engine(rs, window, table);
    // Comes after the table has its size and before the deal, which draws into these buffers.
    SizeTableBuffers(engine.dc);
    SetAutoplayChecked(rs, window, true);

    ASSERT_TRUE(StartNewGame(engine, 1, true, 2, false));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(GetStateFlag(rs.state, GameRunningFlag), 1);
    EXPECT_EQ(GetStateFlag(rs.state, ClockRunningFlag), 1);
    // Nothing in this test fills the parameters, so a count other than 0 shows that StartNewGame
    // loaded them for the game number in the settings.
    EXPECT_EQ(rs.gameParams[gp::CardCount] != 0, true);
    int cards = 0;
    for (const PileList* list : rs.piles.LiveLists())
      for (const PileText& pile : *list) cards += int(CellCount(pile));
    EXPECT_GT(cards, 0);
    for (const PileList& lines : rs.piles.undoSnapshots) EXPECT_TRUE(lines.empty());
    EXPECT_EQ(rs.piles.moveRecords.undo, "");
    EXPECT_EQ(ReadSetting(rs.settings, sb::DealNumber).size(), 13u);
    EXPECT_EQ(window.filter, "saved");
    EXPECT_EQ(window.busyDepth, 0);
    EXPECT_TRUE(window.Called("install block filter"));
    // What the window shows is the table as drawn, and it is not the empty table.
    const QRect client(0, 0, 1016, 700);
    // Equal pictures alone would also pass if nothing had been drawn, so the next check requires
    // the back buffer to differ from the bare background.
    EXPECT_TRUE(table.surface.Image().copy(client) == rs.pictures.BackBuffer.copy(client));
    EXPECT_FALSE(rs.pictures.BackBuffer.copy(client) == rs.pictures.TableBackground.copy(client));
    clock.Advance(3'600'000);
    RefreshTimeDisplay(engine);
    const std::string s = platform::TimeSeparator();
    EXPECT_EQ(window.timeText, "1" + s + "00" + s + "00");
  }
  // Guards against a catalogue that loaded empty or nearly so, with which the loop would pass
  // without testing much.
  EXPECT_GT(games, 20);
}

}  // namespace
