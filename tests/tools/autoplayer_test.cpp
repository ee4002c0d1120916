// The automatic player: a deal of every catalogue game played through the engine, the cards
// checked after every move, and the results table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplayer.h"
#include "core/catalog.h"
#include "core/game_params_load.h"

namespace {

const std::string kFolder = std::string(MIRTELLO_PROGRAM_FOLDER) + "/";

// Bounded by positions, not by time, so that the outcome does not depend on the machine.
PlayBudget SmallBudget() {
  PlayBudget b;
  b.milliseconds = 600000;
  b.maxPositions = 20;
  return b;
}

std::vector<int> CatalogueGames() {
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, kFolder);
  std::vector<int> games;
  for (int n = 0; n < 1000; ++n)
    if (FindGameIndex(catalog, n) >= 0) games.push_back(n);
  return games;
}

class AutoplayerGame : public ::testing::TestWithParam<int> {};

// A deal of the game played a little way: the cards are the dealt ones after every move, and a
// game the player cannot play says why.
TEST_P(AutoplayerGame, IsPlayedOrSkippedAndKeepsItsCards) {
  const int n = GetParam();
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, kFolder);
  std::string error;
  const DealResult r = PlayDeal(kFolder, n, "0000000000007", SmallBudget(), error);
  ASSERT_TRUE(error.empty()) << error;
  GameParamsT p;
  RuleRowBackup backup;
  ASSERT_TRUE(LoadGameParams(catalog, n, p, backup));
  EXPECT_EQ(r.skipped, UnplayableReason(p[gp::SpecialRule], p[gp::SelectionGame]));
  if (!r.skipped.empty()) return;
  EXPECT_EQ(r.conservationFaults, 0) << "cards gained or lost";
  EXPECT_GE(r.positions, 1);
  if (r.outcome == DealOutcome::Lost) {
    EXPECT_LT(r.positions, SmallBudget().maxPositions) << "a lost deal was searched to its end";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, AutoplayerGame, ::testing::ValuesIn(CatalogueGames()));

TEST(Autoplayer, AWonDealIsReportedWon) {
  // Tower of Hanoy: three columns of the Ace to 9 of one suit; the search solves it.
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, kFolder);
  const int hanoy = FindGameByName(catalog, "Tower of Hanoy");
  ASSERT_GE(hanoy, 0);
  PlayBudget budget = SmallBudget();
  budget.maxPositions = 20000;
  std::string error;
  const DealResult r = PlayDeal(kFolder, hanoy, "0000000000001", budget, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(r.conservationFaults, 0);
  EXPECT_EQ(r.outcome, DealOutcome::Won) << r.positions << " positions";
}

TEST(Autoplayer, UnplayablePressGamesAreNamed) {
  EXPECT_EQ(UnplayableReason(0, 11), "selection game");
  EXPECT_EQ(UnplayableReason(4, 0), "pairing presses");
  EXPECT_EQ(UnplayableReason(12, 0), "discard presses");
  EXPECT_EQ(UnplayableReason(39, 0), "Memory presses");
  EXPECT_EQ(UnplayableReason(0, 0), "");
  EXPECT_EQ(UnplayableReason(31, 0), "") << "Aces Up is played with drops";
}

TEST(Autoplayer, TheTableShowsMeasuredAndStatedChances) {
  GameReport r;
  r.game = 1;
  r.name = "Freecell";
  r.won = 3, r.lost = 1, r.undecided = 0;
  r.statedWon = 9, r.statedPlayed = 10;
  GameReport skipped;
  skipped.game = 13;
  skipped.name = "Monte Carlo";
  skipped.undecided = 5;
  skipped.skipped = "selection game";
  const std::string table = ReportTable({r, skipped});
  EXPECT_NE(table.find("| 1 | Freecell | 3 | 1 | 0 | 0 | 75% | 9 in 10 (90%) |"), std::string::npos) << table;
  EXPECT_NE(table.find("| 13 | Monte Carlo | 0 | 0 | 5 (selection game) | 0 | - | - |"), std::string::npos) << table;
}

}  // namespace
