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

// Deals the loaded parameters from the number twice: each card once on the table or named as
// left out, only piles of the game used, and (unless the game empties a random column) the
// same position both times.
void CheckDeal(RunState& s, const GameParamsT& loaded, const std::string& number, const std::string& game) {
  DealReport report;
  const Outcome first = DealOnce(s, loaded, number, report);
  const std::vector<int> table = CardsOnTable(s, game);
  for (const auto& [card, n] : Counted(table)) ASSERT_EQ(n, 1) << game << " deal " << number << ": card " << card;
  std::vector<int> accounted = table, dealt = report.deck;
  accounted.insert(accounted.end(), report.leftOut.begin(), report.leftOut.end());
  dealt.insert(dealt.end(), report.added.begin(), report.added.end());
  ASSERT_EQ(Counted(accounted), Counted(dealt)) << game << " deal " << number;
  if (loaded[gp::DealVariant] == 10) return;
  DealReport again;
  const Outcome second = DealOnce(s, loaded, number, again);
  ASSERT_EQ(second.snapshot, first.snapshot) << game << " deal " << number;
  ASSERT_EQ(second.params.values, first.params.values) << game << " deal " << number;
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
    GameParamsT loaded;
    RuleRowBackup backup;
    ASSERT_TRUE(LoadGameParams(s.gamesCatalog, entry->number, loaded, backup)) << entry->name;
    for (int k = 0; k < kDealsPerGame; ++k) {
      CheckDeal(s, loaded, TestDealNumber(k), entry->name);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

// The same over rule mixes that no game may have yet: every deal variant, start code, base
// mode and deal code, also where they do not fit the deck.
TEST(DealCatalog, RuleMixesKeepEveryCardOnce) {
  testing_support::RecordingDialogs dialogs;
  RunState s;
  FillCardTable(s.cardTable);
  uint64_t seed = 12345;
  auto pick = [&](std::initializer_list<int> values) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return *(values.begin() + (seed >> 33) % values.size());
  };
  for (int mix = 0; mix < 400; ++mix) {
    GameParamsT p;
    auto set = [&](int index, int v) { p.Set(index, int16_t(v)); };
    set(gp::CardCount, pick({52, 104}));
    set(gp::HasJokers, pick({0, 0, 1}));
    set(gp::JokerCount, pick({0, 2, 4}));
    set(gp::StrippedDeck, pick({0, 0, 0, 1, 2}));
    set(gp::FoundationCount, pick({0, 1, 4, 8, 16}));
    set(gp::TableauCount, pick({0, 1, 4, 8, 10, 13, 16, 20, 40}));
    set(gp::ReserveCount, pick({0, 1, 4, 10}));
    const bool sameStart = pick({0, 1}) == 1;
    for (int n = 1; n <= 16; ++n) {
      static const std::initializer_list<int> kStarts{0,  0,  1,  13, 20, 21, 22,  51,  54,  63,  91,
                                                      92, 93, 94, 95, 96, 97, 101, 140, 208, 100, -5};
      set(gp::FoundationStartCards(n), n == 1 || !sameStart ? pick(kStarts) : p[gp::FoundationStartCards(1)]);
      set(gp::FoundationBaseCodes(n), pick({1, 1, -1, 13}));
      set(gp::FoundationDirections(n), pick({0, 1, 2}));
      set(gp::FoundationBuildCodes(n), pick({0, 3, 8, 12, 4}));
    }
    set(gp::FoundationBaseMode, pick({0, 1, 2, 3, 4, 5, 6, 7}));
    for (int n = 1; n <= 40; ++n) {
      set(gp::TableauDealCounts(n), pick({0, 1, 3, 7, 7, 1005, 1013, 1100, 1501, 1504, 2000, -1}));
      set(gp::TableauFaceUpCounts(n), pick({1, 0, -1, -2, -3}));
      set(gp::TableauBaseCodes(n), pick({-1, 13, 91}));
      set(gp::TableauCornerRules(n), pick({0, 1}));
    }
    for (int n = 1; n <= 10; ++n) {
      set(gp::ReserveDealCounts(n), pick({0, 1, 13}));
      set(gp::ReserveFaceUpCounts(n), pick({1, 0}));
    }
    set(gp::StockDealCount, pick({0, 10, 24, 1000, 1013}));
    set(gp::StockFaceDown, pick({0, 1}));
    set(gp::WasteDealCount, pick({0, 1, 3}));
    set(gp::DiscardDealCount, pick({0, 1}));
    set(gp::DiscardStartCard, pick({0, 0, 40, 140, 13}));
    set(gp::FirstCardToFoundation, pick({0, 1}));
    set(gp::DealByColumn, pick({0, 1}));
    set(gp::DealVariant, pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    set(gp::SpecialRule, pick({0, 0, 11, 22, 50}));
    CheckDeal(s, p, TestDealNumber(mix), "mix " + std::to_string(mix));
    if (HasFatalFailure()) return;
  }
}

// Decks outside the model (short decks, more jokers than exist, odd joker flags) deal what the
// generator gives, each card once.
TEST(DealCatalog, DecksOutsideTheModelKeepEveryCardOnce) {
  testing_support::RecordingDialogs dialogs;
  RunState s;
  FillCardTable(s.cardTable);
  const struct {
    int cards, hasJokers, jokers, stripped;
  } decks[] = {{20, 0, 0, 0}, {51, 1, 9, 0}, {52, 2, 3, 1}, {104, -1, 32767, 2}, {1, 1, 4, 0}, {13, 0, 0, 2}};
  for (const auto& d : decks) {
    GameParamsT p;
    p.Set(gp::CardCount, int16_t(d.cards));
    p.Set(gp::HasJokers, int16_t(d.hasJokers));
    p.Set(gp::JokerCount, int16_t(d.jokers));
    p.Set(gp::StrippedDeck, int16_t(d.stripped));
    p.Set(gp::FoundationCount, 4);
    p.Set(gp::TableauCount, 7);
    p.Set(gp::ReserveCount, 2);
    for (int n = 1; n <= 7; ++n) p.Set(gp::TableauDealCounts(n), int16_t(n));
    for (int n = 1; n <= 2; ++n) p.Set(gp::ReserveDealCounts(n), 1);
    for (int n = 1; n <= 4; ++n) p.Set(gp::FoundationBaseCodes(n), 1);
    p.Set(gp::StockDealCount, 1000);
    p.Set(gp::FirstCardToFoundation, 1);
    for (int k = 0; k < 8; ++k) {
      CheckDeal(s, p, TestDealNumber(k), "deck of " + std::to_string(d.cards));
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
