// Every game of the built game-data file, dealt from many deal numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "core/games_dat.h"
#include "core/history.h"
#include "deal_test_support.h"
#include "engine/deal.h"

namespace {

using deal_testing::RecordingScoring;

constexpr int kDealsPerGame = 60;

// Deal numbers spread over the whole range, the same ones every run.
std::string TestDealNumber(int k) {
  uint64_t x = 0x9E3779B97F4A7C15ull * uint64_t(k + 1);
  x ^= x >> 29;
  return IntToZeroPadded(int64_t(x % 10'000'000'000'000ull), 13);
}

std::map<int, int> Counted(const std::vector<int>& cards) {
  std::map<int, int> m;
  for (int c : cards) ++m[c];
  return m;
}

struct Outcome {
  PileList snapshot;
  GameParamsT params;
};

Outcome DealOnce(RunState& s, const GameParamsT& loaded, const std::string& number, DealReport& report) {
  s.gameParams = loaded;
  s.piles.Clear();
  WriteSetting(s.settings, sb::DealNumber, number);
  RecordingScoring scoring;
  EXPECT_TRUE(DealNewGame(s, scoring, &report));
  EXPECT_EQ(scoring.computed, 1);
  Outcome o;
  BuildPilesSnapshot(s.piles, s.cardTable, o.snapshot);
  o.params = s.gameParams;
  return o;
}

// The cards of the table, and whether each pile stays within what its game has.
std::vector<int> CardsOnTable(const RunState& s, const std::string& game) {
  const GameParamsT& p = s.gameParams;
  std::vector<int> cards;
  auto collect = [&](const PileList& list, int active, int most, const char* kind) {
    for (int i = 0; i < int(list.size()); ++i) {
      const PileText& pile = list[size_t(i)];
      if (i >= active) {
        EXPECT_TRUE(pile.empty()) << game << ": " << kind << " " << i + 1 << " is not in the game";
      }
      if (most > 0) {
        EXPECT_LE(int(CellCount(pile)), most) << game << ": " << kind << " " << i + 1;
      }
      for (size_t k = 0; k < CellCount(pile); ++k)
        if (CellValue(pile, k) >= 1) cards.push_back(CellValue(pile, k));
    }
  };
  collect(s.piles.stockGroup, kStockGroupSize, 0, "stock group pile");
  collect(s.piles.foundationPiles, ActiveFoundationCount(p), p[gp::FoundationMaxCards], "foundation");
  collect(s.piles.tableauPiles, ActiveTableauCount(p), p[gp::TableauMaxCards], "column");
  collect(s.piles.reservePiles, ActiveReserveCount(p), 0, "reserve");
  return cards;
}

TEST(DealCatalog, EveryGameDealsEachCardOnceAndAgainTheSame) {
  testing_support::RecordingDialogs dialogs;
  testing_support::TerminateGuard guard;
  RunState s;
  FillCardTable(s.cardTable);
  LoadGamesCatalog(s.gamesCatalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  ASSERT_FALSE(s.gamesCatalog.entries.empty());

  for (const std::string& line : s.gamesCatalog.entries) {
    const auto entry = ParseCatalogLine(line);
    if (!entry) continue;
    const std::string game = entry->name;
    GameParamsT loaded;
    RuleRowBackup backup;
    ASSERT_TRUE(LoadGameParams(s.gamesCatalog, entry->number, loaded, backup)) << game;
    const bool random = loaded[gp::DealVariant] == 10;

    for (int k = 0; k < kDealsPerGame; ++k) {
      const std::string number = TestDealNumber(k);
      DealReport report;
      const Outcome first = DealOnce(s, loaded, number, report);
      const std::vector<int> table = CardsOnTable(s, game);

      // Each card once: what lies on the table and what took no place make up the deck.
      const std::map<int, int> onTable = Counted(table);
      for (const auto& [card, n] : onTable) ASSERT_EQ(n, 1) << game << " deal " << number << ": card " << card;
      std::vector<int> accounted = table, dealt = report.deck;
      accounted.insert(accounted.end(), report.leftOut.begin(), report.leftOut.end());
      dealt.insert(dealt.end(), report.added.begin(), report.added.end());
      ASSERT_EQ(Counted(accounted), Counted(dealt)) << game << " deal " << number;

      if (random) continue;
      DealReport again;
      const Outcome second = DealOnce(s, loaded, number, again);
      ASSERT_EQ(second.snapshot, first.snapshot) << game << " deal " << number;
      ASSERT_EQ(second.params.values, first.params.values) << game << " deal " << number;
    }
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
