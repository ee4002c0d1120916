// A whole deal into the piles: a one-deck game of seven columns with stock and waste, and a
// two-deck game whose Aces start the foundations and whose dealt cards then go out where they fit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cards.h"
#include "core/run_state.h"
#include "engine/deal.h"
#include "engine/deal_generator.h"
#include "platform/random.h"

namespace {

struct NoScoring final : DealScoring {
  void AddToScore(int) override {}
  void ComputeScore() override {}
};

void SetRow(GameParamsT& p, gp::PileRow row, int count, int value) {
  for (int n = 1; n <= count; ++n) p.Set(row(n), int16_t(value));
}

GameParamsT SevenColumns() {
  GameParamsT p;
  p.Set(gp::CardCount, 52);
  p.Set(gp::FoundationCount, 4);
  p.Set(gp::TableauCount, 7);
  for (int n = 1; n <= 7; ++n) p.Set(gp::TableauDealCounts(n), int16_t(n));
  SetRow(p, gp::TableauFaceUpCounts, 7, 1);
  SetRow(p, gp::FoundationBaseCodes, 4, 1);
  SetRow(p, gp::FoundationDirections, 4, 1);
  p.Set(gp::StockDealCount, 24);
  p.Set(gp::StockFaceDown, 1);
  return p;
}

GameParamsT TwoDecksAcesOut() {
  GameParamsT p;
  p.Set(gp::CardCount, 104);
  p.Set(gp::FoundationCount, 8);
  p.Set(gp::TableauCount, 10);
  SetRow(p, gp::TableauDealCounts, 10, 9);
  SetRow(p, gp::TableauFaceUpCounts, 10, 9);
  SetRow(p, gp::FoundationBaseCodes, 8, 1);
  SetRow(p, gp::FoundationDirections, 8, 1);
  SetRow(p, gp::FoundationStartCards, 8, 93);
  p.Set(gp::StockDealCount, 100);
  return p;
}

void BM_DealNewGame(benchmark::State& state) {
  RunState s;
  FillCardTable(s.cardTable);
  const GameParamsT params = state.range(0) == 0 ? SevenColumns() : TwoDecksAcesOut();
  platform::SeedRandom(1);
  std::vector<std::string> numbers;
  for (int i = 0; i < 64; ++i) numbers.push_back(DrawDealNumber());
  NoScoring scoring;
  size_t n = 0;
  for (auto _ : state) {
    s.gameParams = params;
    s.piles.Clear();
    WriteSetting(s.settings, sb::DealNumber, numbers[n++ % numbers.size()]);
    benchmark::DoNotOptimize(DealNewGame(s, scoring));
  }
}
BENCHMARK(BM_DealNewGame)->Arg(0)->Arg(1);

}  // namespace
