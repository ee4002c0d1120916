#include <gtest/gtest.h>

#include "core/run_state.h"
#include "core/settings.h"
#include "engine/deal_generator.h"
#include "engine/play_history.h"
#include "platform/random.h"
#include "support/main_window_fake.h"

namespace {

using testing_support::RecordingMainWindow;

RunState Table() {
  RunState s;
  FillCardTable(s.cardTable);
  s.piles.stockGroup[0] = "007";
  s.piles.foundationPiles[0] = "001002";
  s.piles.foundationPiles[1] = "014";
  s.piles.tableauPiles[0] = "020040";
  s.piles.reservePiles[9] = "052";
  SetCardFaceFlag(s.cardTable, 20, "0");
  return s;
}

size_t Steps(const RunState& s) { return s.piles.undoSnapshots[0].size() / 3; }

TEST(PlayHistory, AStepRecordsEveryPile) {
  RunState s = Table();
  SaveHistorySnapshot(s, 1, true);
  const auto& u = s.piles.undoSnapshots;
  ASSERT_EQ(u[0].size(), 3u);
  ASSERT_EQ(u[1].size(), 16u);
  ASSERT_EQ(u[2].size(), 40u);
  ASSERT_EQ(u[3].size(), 10u);
  EXPECT_EQ(u[0][0], "0071");
  EXPECT_EQ(u[1][0], "00110021");
  EXPECT_EQ(u[1][1], "0141");
  EXPECT_EQ(u[2][0], "02000401");  // card 20 face down
  EXPECT_EQ(u[3][9], "0521");
  EXPECT_EQ(s.piles.moveRecords.undo, ",");

  s.piles.tableauPiles[0] = "020";
  SaveHistorySnapshot(s, 1, false);
  EXPECT_EQ(Steps(s), 2u);
  EXPECT_EQ(u[2][40], "0200");
  EXPECT_EQ(s.piles.moveRecords.undo, ",,");
  EXPECT_TRUE(s.piles.redoSnapshots[0].empty());
}

TEST(PlayHistory, SelectionPileIsNotRecorded) {
  struct Case {
    int selectionGame, specialRule;
    bool foundationOneKept;
  };
  for (Case c : {Case{1, 0, false}, Case{0, 3, false}, Case{0, 4, false}, Case{0, 5, true}, Case{0, 0, true}}) {
    RunState s = Table();
    s.gameParams.Set(gp::SelectionGame, int16_t(c.selectionGame));
    s.gameParams.Set(gp::SpecialRule, int16_t(c.specialRule));
    SaveHistorySnapshot(s, 1, true);
    EXPECT_EQ(s.piles.undoSnapshots[1][0], c.foundationOneKept ? "00110021" : "") << c.specialRule;
    EXPECT_EQ(s.piles.undoSnapshots[1][1], "0141");  // the other foundations as they are
  }
}

TEST(PlayHistory, RedoSide) {
  RunState s = Table();
  SaveHistorySnapshot(s, 0, false);  // records on the redo side
  EXPECT_EQ(s.piles.redoSnapshots[2].size(), 40u);
  EXPECT_EQ(s.piles.moveRecords.redo, ",");
  EXPECT_EQ(Steps(s), 0u);

  SaveHistorySnapshot(s, 1, true);
  SaveHistorySnapshot(s, 0, true);  // empties the redo side and records nothing
  for (const PileList& list : s.piles.redoSnapshots) EXPECT_TRUE(list.empty());
  EXPECT_EQ(s.piles.moveRecords.redo, "");
  EXPECT_EQ(Steps(s), 1u);
  EXPECT_EQ(s.piles.moveRecords.undo, ",");
}

TEST(AutoplayCommand, EnabledStateAndPictures) {
  RunState s;
  RecordingMainWindow w;
  SetAutoplayCommandState(s, w, true);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"tbAutoPlay glyph TB_AUTOPLAY", "Autoplay enabled"}));

  w.calls.clear();
  SetAutoplayCommandState(s, w, true);  // already so: not even the pictures change
  EXPECT_TRUE(w.calls.empty());

  w.smallToolBarVisible = true;
  w.largeToolBarVisible = false;
  SetAutoplayCommandState(s, w, false);  // only the visible bar's button gets its picture
  EXPECT_EQ(w.calls, (std::vector<std::string>{"tbAutoPlay1 glyph TB_AUTOPLAY1_DIS", "Autoplay disabled"}));
  EXPECT_FALSE(w.autoplayEnabled);
}

TEST(AutoplayCommand, TheEngineKeepsTheSwitch) {
  RunState s;
  RecordingMainWindow w;
  EXPECT_FALSE(IsAutoplayActive(s));
  SetAutoplayChecked(s, w, true);
  EXPECT_TRUE(w.autoplayChecked);
  EXPECT_TRUE(IsAutoplayActive(s));
  SetAutoplayCommandState(s, w, false);
  EXPECT_FALSE(IsAutoplayActive(s));  // checked but disabled
  SetAutoplayCommandState(s, w, true);
  EXPECT_TRUE(IsAutoplayActive(s));
  SetAutoplayChecked(s, w, false);
  EXPECT_FALSE(IsAutoplayActive(s));
  EXPECT_EQ(w.calls.back(), "Autoplay unchecked");
}

TEST(NewDeal, StoresADealNumberAndUpdatesTheCaption) {
  RunState s;
  RecordingMainWindow w;
  platform::SeedRandom(7);
  NewDealNumber(s, w);
  const std::string first = ReadSetting(s.settings, sb::DealNumber);
  ASSERT_EQ(first.size(), 13u);
  EXPECT_EQ(first.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(w.calls, std::vector<std::string>{"UpdateMainCaption"});
  platform::SeedRandom(7);
  NewDealNumber(s, w);
  EXPECT_EQ(ReadSetting(s.settings, sb::DealNumber), first);

  // The deck of the current deal follows the stored number.
  s.gameParams.Set(gp::CardCount, 52);
  DeckList current, expected;
  fnGameNumberCardsArray(current, s);
  fnGameNumberCardsArray(expected, first, s.gameParams);
  EXPECT_EQ(current, expected);
  EXPECT_EQ(current.size(), 52u);
}

}  // namespace
