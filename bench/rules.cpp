// The deck order of a deal, and the placement test over the calls one release of a card makes
// on a dealt table (every foundation and column asked, stack pairs, empty piles).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "engine/deal_generator.h"
#include "engine/placement_rules.h"
#include "platform/random.h"

namespace {

GameParamsT DeckParams(int cards, int jokers) {
  GameParamsT p;
  p.Set(gp::CardCount, int16_t(cards));
  p.Set(gp::HasJokers, int16_t(jokers > 0));
  p.Set(gp::JokerCount, int16_t(jokers));
  return p;
}

void BM_DeckOrder(benchmark::State& state) {
  const GameParamsT params = DeckParams(int(state.range(0)), int(state.range(1)));
  platform::SeedRandom(1);
  std::vector<std::string> numbers;
  for (int i = 0; i < 64; ++i) numbers.push_back(DrawDealNumber());
  DeckList deck;
  size_t n = 0;
  for (auto _ : state) {
    fnGameNumberCardsArray(deck, numbers[n++ % numbers.size()], params);
    benchmark::DoNotOptimize(deck.data());
  }
}
BENCHMARK(BM_DeckOrder)->Args({52, 0})->Args({104, 0})->Args({104, 4});

// A two-deck table: 8 foundations (Ace up in suit), 10 columns (down, alternating colours),
// 4 free cells, dealt from a real deck; 8 foundations started.
RunState DealtTable() {
  RunState s;
  FillCardTable(s.cardTable);
  GameParamsT& p = s.gameParams;
  p.Set(gp::CardCount, 104);
  p.Set(gp::FoundationCount, 8);
  p.Set(gp::TableauCount, 10);
  p.Set(gp::ReserveCount, 4);
  for (int k = 0; k < 8; ++k) {
    p.Set(gp::FoundationBaseCodes.first + k, 81);
    p.Set(gp::FoundationDirections.first + k, 1);
    p.Set(gp::FoundationBuildCodes.first + k, 0);
  }
  for (int k = 0; k < 10; ++k) {
    p.Set(gp::TableauBaseCodes.first + k, -1);
    p.Set(gp::TableauDirections.first + k, 0);
    p.Set(gp::TableauBuildCodes.first + k, 3);
  }
  DeckList deck;
  fnGameNumberCardsArray(deck, "1234567890123", p);
  size_t next = 0;
  for (int k = 0; k < 8; ++k) s.piles.foundationPiles[size_t(k)] = IntToZeroPadded(1 + 13 * (k % 4) + 52 * (k / 4), 3);
  for (int k = 0; k < 10; ++k)
    for (int row = 0; row < 6 && next < deck.size(); ++row) s.piles.tableauPiles[size_t(k)] += deck[next++];
  while (next < deck.size()) s.piles.stockGroup[0] += deck[next++];
  return s;
}

struct Call {
  int16_t t, m, base, baseRank, dir, build;
  bool foundation, corner;
  int16_t index;
  bool drag;
};

// What releasing each column's top card asks: every foundation, then every other column.
std::vector<Call> ReleaseCalls(const RunState& s) {
  const GameParamsT& p = s.gameParams;
  std::vector<Call> calls;
  auto top = [](const std::string& pile) { return pile.empty() ? -1 : CellValue(pile, pile.size() / 3 - 1); };
  for (int from = 0; from < 10; ++from) {
    const int m = top(s.piles.tableauPiles[size_t(from)]);
    for (int f = 0; f < 8; ++f)
      calls.push_back({int16_t(top(s.piles.foundationPiles[size_t(f)])), int16_t(m),
                       p[gp::FoundationBaseCodes.first + f], p[gp::FoundationBaseCodes.first + f],
                       p[gp::FoundationDirections.first + f], p[gp::FoundationBuildCodes.first + f], true, true,
                       int16_t(f), true});
    for (int c = 0; c < 10; ++c)
      if (c != from)
        calls.push_back({int16_t(top(s.piles.tableauPiles[size_t(c)])), int16_t(m), p[gp::TableauBaseCodes.first + c],
                         p[gp::FoundationBaseCodes.first], p[gp::TableauDirections.first + c],
                         p[gp::TableauBuildCodes.first + c], false, false, int16_t(c), true});
    calls.push_back({-1, int16_t(m), -1, -1, -1, 81, true, true, 0, true});  // a free cell's rule
  }
  return calls;
}

void BM_PlacementMix(benchmark::State& state) {
  RunState s = DealtTable();
  const std::vector<Call> calls = ReleaseCalls(s);
  for (auto _ : state) {
    int accepted = 0;
    for (const Call& c : calls)
      accepted += CanPlaceCard(s, c.t, c.m, c.base, c.baseRank, c.dir, c.build, c.foundation, c.corner, c.index, c.drag);
    benchmark::DoNotOptimize(accepted);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(calls.size()));
}
BENCHMARK(BM_PlacementMix);

}  // namespace
