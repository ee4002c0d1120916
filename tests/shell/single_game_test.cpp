// The single-game score dialog: the score code, the table of a player's games with its filter
// and sorting, the pages below it, and Play.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <vector>

#include "core/game_object.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/stat_files.h"
#include "core/catalog.h"
#include "engine/statistics_store.h"
#include "platform/help.h"
#include "platform/random.h"
#include "shell/shell_fixture.h"
#include "shell/single_game_form.h"
#include "shell/sort_grid.h"
#include "support/help_fakes.h"
#include "support/modal_fakes.h"

namespace {

std::string T(const QLabel* l) { return l->text().toStdString(); }

using testing_support::RecordingHelp;

TEST(SingleGameScoreCode, MatchesCodesWorkedOutByHand) {
  // Head "4FGF8GF2GFF6GF1FF9" (G the game's digits, F the fillers), the first ten characters of
  // each record, the last 8 digits of the check value, then the key "729461" added.
  const struct {
    int game;
    const char* won;
    const char* lost;
    const char* fillers;
    const char* code;
  } cases[] = {
      {1, "1203450678123456", "0000000000000000", "12345678", "kcifnajdihkghhjknjhdigjfghplfagbidfagblgnigdim"},
      {27, "9012345678654321", "5566778899000111", "00000000", "kbidnagdkdfgnbjdfjpbjfielhplkfmhpknipkpijcmhjh"},
      {7999, "000000000000000000000000000000", "000000000000000000000000000000", "99999999",
       "kkpmnjpdrmogpkjmojgbidfagbidfagbidfagbrffjnkok"},
  };
  for (const auto& c : cases) {
    const std::string code = SingleGameScoreCode(c.game, c.won, c.lost, c.fillers);
    EXPECT_EQ(code, c.code) << c.game;
    EXPECT_EQ(code.size(), size_t(kSingleGameScoreLength));
    // Read back with the key, the head holds the game's digits at their places.
    const std::string plain = SubtractKeyText(code, "729461");
    EXPECT_EQ(std::string() + plain[2] + plain[5] + plain[8] + plain[12], IntToZeroPadded(c.game, 4));
  }
  EXPECT_EQ(SingleGameScoreCode(1, "123", "0000000000", "12345678"), "");
}

TEST(SingleGameScoreCode, WonPercentages) {
  EXPECT_EQ(WonPercentText(29, 0), "100.00");
  EXPECT_EQ(WonPercentText(0, 30), "0.00");
  EXPECT_EQ(WonPercentText(12, 33), "26.67");
  EXPECT_EQ(WonPercentText(1, 2), "33.33");
}

class SingleGameTest : public ShellTest {
 public:
  std::vector<std::tuple<int, std::string, std::string>> switches;
  bool switchAnswer = true;

  // Counted deals of a game for a player.
  void Play(int game, const std::string& player, int won, int lost) {
    TMainGame& g = rs->gameObject;
    g.SetWord(mg::CountsForStatistics, 1);
    g.SetWord(mg::StatisticsDisabled, 0);
    g.SetWord(mg::FirstMoveState, 1);
    for (int i = 0; i < won + lost; ++i)
      ASSERT_TRUE(UpdateSingleGameCounters(*rs, *w, game, player, "", false, i < won));
  }
  std::unique_ptr<TfrmStatInternetSingleGame> Open() {
    SingleGameServices services;
    services.players = SingleGamePlayers(rs->settings);
    services.switchGame = [this](int game, const std::string& name, const std::string& player) {
      switches.emplace_back(game, name, player);
      return switchAnswer;
    };
    return std::make_unique<TfrmStatInternetSingleGame>(DialogHost{w.get(), rs.get(), &w->Engine().dc}, *w,
                                                        std::move(services));
  }
  static int RowOf(const TfrmStatInternetSingleGame& d, const std::string& name) {
    for (int r = 1; r < d.stgGames->RowCount(); ++r)
      if (d.stgGames->Cell(0, r) == name) return r;
    return -1;
  }
  static std::vector<std::string> Row(const TfrmStatInternetSingleGame& d, int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < 5; ++c) cells.push_back(d.stgGames->Cell(c, r));
    return cells;
  }
  static void Select(TfrmStatInternetSingleGame& d, int row) { ASSERT_TRUE(d.stgGames->FocusCell(0, row)); }
};

TEST_F(SingleGameTest, ListsThePlayersGamesWithTheirCounts) {
  Start();
  Play(1, "Player 1", 29, 0);
  Play(2, "Player 1", 0, 30);
  Play(5, "Player 1", 12, 33);
  Play(5, "Player 2", 1, 0);
  auto d = Open();
  EXPECT_EQ(d->windowTitle().toStdString(), "Publish your score to: \"Single Game\" Champions");
  EXPECT_EQ(d->cboPlayers->currentText().toStdString(), "Player 1");
  EXPECT_EQ(Row(*d, 0), (std::vector<std::string>{"Game", "% Won", "Total", "Won", "Lost"}));
  const int freecell = RowOf(*d, "Freecell"), klondike = RowOf(*d, "Klondike"), spider = RowOf(*d, "Spider");
  ASSERT_GT(freecell, 0);
  EXPECT_EQ(Row(*d, freecell), (std::vector<std::string>{"Freecell", "100.00", "29", "29", ""}));
  EXPECT_EQ(Row(*d, klondike), (std::vector<std::string>{"Klondike", "0.00", "30", "", "30"}));
  EXPECT_EQ(Row(*d, spider), (std::vector<std::string>{"Spider", "26.67", "45", "12", "33"}));
  // Every catalogue game has its row, in the order of the names, with no spare row at the end.
  std::vector<std::string> all;
  GetAllGameNames(rs->gamesCatalog, all);
  EXPECT_EQ(d->stgGames->RowCount(), int(all.size()) + 1);
  EXPECT_FALSE(d->stgGames->Cell(0, d->stgGames->RowCount() - 1).empty());
  const int untouched = RowOf(*d, "Golf");
  EXPECT_EQ(Row(*d, untouched), (std::vector<std::string>{"Golf", "", "", "", ""}));

  d->rbPublishable->setChecked(true);
  d->rgbShowClick();
  EXPECT_EQ(RowOf(*d, "Freecell"), -1);
  EXPECT_GT(RowOf(*d, "Klondike"), 0);
  EXPECT_GT(RowOf(*d, "Spider"), 0);
  EXPECT_EQ(d->stgGames->RowCount(), 3);

  d->cboPlayers->setCurrentIndex(d->cboPlayers->findText("Player 2"));
  d->m_cboChange();
  // Player 2 has played nothing publishable: no row, and the Information page has no name.
  EXPECT_EQ(d->stgGames->RowCount(), 2);
  EXPECT_EQ(d->stgGames->Cell(0, 1), "");
  EXPECT_EQ(d->Notebook1->currentIndex(), TfrmStatInternetSingleGame::kPageInformation);
  EXPECT_EQ(T(d->lblGame), "");
  EXPECT_EQ(T(d->lblGame3), "games");
  EXPECT_FALSE(d->btnPlay->isEnabled());
}

TEST_F(SingleGameTest, OnlyAPublishableGameShowsItsCode) {
  Start();
  Play(1, "Player 1", 29, 0);
  Play(2, "Player 1", 0, 30);
  Play(5, "Player 1", 12, 33);
  Play(7, "Player 1", 10, 25);
  platform::SeedRandom(7);
  auto d = Open();
  Select(*d, RowOf(*d, "Freecell"));
  EXPECT_EQ(d->Notebook1->currentIndex(), TfrmStatInternetSingleGame::kPageInformation);
  EXPECT_EQ(T(d->lblGame), "Freecell");
  EXPECT_EQ(T(d->lblGame3), "Freecell games");
  Select(*d, RowOf(*d, "Klondike"));
  EXPECT_EQ(d->Notebook1->currentIndex(), TfrmStatInternetSingleGame::kPageInformation);

  Select(*d, RowOf(*d, "Spider"));
  EXPECT_EQ(d->Notebook1->currentIndex(), TfrmStatInternetSingleGame::kPageDefault);
  EXPECT_EQ(T(d->lblGameName), "Spider");
  const std::string code = d->edtScore->text().toStdString();
  ASSERT_EQ(code.size(), size_t(kSingleGameScoreLength));  // shown whole, not cut at 30
  EXPECT_EQ(SubtractKeyText(code, "729461").substr(0, 18).substr(12, 1), "5");
  // The same row again, or a visit to a game that does not qualify, keeps the code; another
  // published game and back builds a new one.
  d->stgGamesSelectCell(0, d->stgGames->Row());
  Select(*d, RowOf(*d, "Klondike"));
  Select(*d, RowOf(*d, "Spider"));
  EXPECT_EQ(d->edtScore->text().toStdString(), code);
  Select(*d, RowOf(*d, "Forty Thieves"));
  EXPECT_EQ(T(d->lblGameName), "Forty Thieves");
  Select(*d, RowOf(*d, "Spider"));
  EXPECT_NE(d->edtScore->text().toStdString(), code);
  EXPECT_EQ(d->edtScore->text().size(), kSingleGameScoreLength);
  testing_support::SaveShot(*d, "single_game_score");
}

TEST_F(SingleGameTest, TheCodeShownBelongsToThePlayerShown) {
  Start();
  Play(5, "Player 1", 12, 33);
  Play(5, "Player 2", 20, 20);
  WriteSetting(rs->settings, sb::GameName, "Spider");
  auto d = Open();
  auto records = [&](const std::string& player) {
    SingleGameCounters c;
    EXPECT_TRUE(ReadSingleGameCounters(*rs, *w, 5, player, c));
    return c.wonRecord.substr(0, 10) + c.lostRecord.substr(0, 10);
  };
  auto shownRecords = [&] { return SubtractKeyText(d->edtScore->text().toStdString(), "729461").substr(18, 20); };
  EXPECT_EQ(shownRecords(), records("Player 1"));
  // Another player: the same game's code is built again from that player's counters.
  d->cboPlayers->setCurrentIndex(d->cboPlayers->findText("Player 2"));
  d->m_cboChange();
  EXPECT_EQ(d->stgGames->Cell(0, d->stgGames->Row()), "Spider");
  EXPECT_EQ(shownRecords(), records("Player 2"));
}

TEST_F(SingleGameTest, OpensOnTheCurrentGameAndSortsByAColumn) {
  Start();
  Play(1, "Player 1", 3, 1);
  Play(2, "Player 1", 40, 2);
  Play(5, "Player 1", 7, 0);
  WriteSetting(rs->settings, sb::GameName, "Klondike");
  auto d = Open();
  EXPECT_EQ(d->stgGames->Cell(0, d->stgGames->Row()), "Klondike");
  EXPECT_EQ(d->stgGames->TopRow(), std::min(d->stgGames->Row(), d->stgGames->RowCount() - d->stgGames->RowCapacity()));
  EXPECT_EQ(d->Notebook1->currentIndex(), TfrmStatInternetSingleGame::kPageDefault);
  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  // A click on the header of "Total" sorts by it: the empty totals first, then 4, 7, 42.
  const QRect header = d->stgGames->CellRect(2, 0);
  QTest::mouseClick(d->stgGames->viewport(), Qt::LeftButton, {}, header.center());
  std::vector<std::string> totals;
  for (int r = 1; r < d->stgGames->RowCount(); ++r)
    if (!d->stgGames->Cell(2, r).empty()) totals.push_back(d->stgGames->Cell(0, r) + "=" + d->stgGames->Cell(2, r));
  EXPECT_EQ(totals, (std::vector<std::string>{"Freecell=4", "Spider=7", "Klondike=42"}));
  const int last = d->stgGames->RowCount() - 1;
  EXPECT_EQ(d->stgGames->Cell(0, last), "Klondike");
  // Again: the other way round.
  QTest::mouseClick(d->stgGames->viewport(), Qt::LeftButton, {}, header.center());
  EXPECT_EQ(d->stgGames->Cell(0, 1), "Klondike");
  EXPECT_EQ(d->stgGames->Cell(0, 2), "Spider");
  testing_support::SaveShot(*d, "single_game_dialog");
  d->hide();
}

TEST_F(SingleGameTest, PlaySwitchesOnlyToAnotherCatalogueGame) {
  folder.Write("DATA/GAM_CUST.DAT", "Custom games\r\n" + std::string("8001") + PadRightTo("My own game", 50) +
                                        "0005\r\n0010021234567\r\n" + std::string(28 * 2, '\r'));
  Start();
  WriteSetting(rs->settings, sb::GameNumber, "2");
  auto d = Open();
  d->show();
  // The running game: the dialog just closes.
  Select(*d, RowOf(*d, "Klondike"));
  d->btnPlayClick();
  EXPECT_TRUE(switches.empty());
  EXPECT_FALSE(d->isVisible());

  // A custom game is listed, but Play cannot start it.
  d->show();
  const int custom = RowOf(*d, "My own game");
  ASSERT_GT(custom, 0);
  Select(*d, custom);
  EXPECT_EQ(d->RowGame(custom), -1);
  EXPECT_FALSE(d->btnPlay->isEnabled());
  d->btnPlayClick();
  EXPECT_TRUE(switches.empty());
  EXPECT_TRUE(d->isVisible());

  // Another game: switched for the current player; a refusal shows the dialog again.
  switchAnswer = false;
  Select(*d, RowOf(*d, "Spider"));
  EXPECT_TRUE(d->btnPlay->isEnabled());
  d->btnPlayClick();
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0], std::make_tuple(5, std::string("Spider"), std::string("Player 1")));
  EXPECT_TRUE(d->isVisible());
  switchAnswer = true;
  d->btnPlayClick();
  EXPECT_EQ(switches.size(), 2u);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(SingleGameTest, MoreInfoOpensTheDialogsTopicInTheReferWindow) {
  Start();
  RecordingHelp help;
  auto d = Open();
  const std::string before = platform::ApplicationHelpFile();
  d->btnMoreInfo->click();
  ASSERT_EQ(help.topics.size(), 1u);
  EXPECT_EQ(help.topics[0].window, "refer");
  EXPECT_EQ(help.topics[0].id, 1026);
  EXPECT_EQ(platform::ApplicationHelpFile(), before);
}

TEST_F(SingleGameTest, ACorruptCounterFileIsResetOnceAndTheDialogIsNotShown) {
  Start();
  Play(1, "Player 1", 2, 0);
  platform::IniFile counters(ProgramFolder(rs->settings) + kCounterFileName);
  counters.WriteString("Player 1", "GW-0001", "garbage that deciphers to nothing");
  const size_t boxes = dialogs.boxes.size();
  auto d = Open();
  EXPECT_TRUE(d->CloseRequested());
  EXPECT_EQ(dialogs.boxes.size(), boxes + 1);
}

}  // namespace
