// The table geometry on a two-deck table of ten fanned columns, eight foundations, a stock and a
// waste: the layout for a window, the hit test of a press, and the rectangle of every top card.
#include <benchmark/benchmark.h>

#include <string>

#include "core/helpers.h"
#include "core/run_state.h"
#include "presentation/hit_test.h"
#include "presentation/pile_layout.h"
#include "presentation/window_port.h"

namespace {

struct BenchWindow final : TableWindowPort {
  WindowSize OuterSize() const override { return {1280, 994}; }
  WindowSize ClientSize() const override { return {1272, 948}; }
  std::optional<int> MainToolBarBottom() const override { return 40; }
  std::optional<int> SecondToolBarBottom() const override { return std::nullopt; }
  int ScrollPosition() const override { return 0; }
  std::optional<platform::Point> CursorInClient() const override { return std::nullopt; }
  void Invalidate(const platform::Rect&) override {}
  void UpdateNow() override {}
};

void Setup(RunState& rs) {
  FillCardTable(rs.cardTable);
  GameParamsT& p = rs.gameParams;
  p.Set(gp::TableauCount, 10);
  p.Set(gp::FoundationCount, 8);
  p.Set(gp::StockPileCount, 2);
  p.Set(gp::HasStock, 1);
  p.Set(gp::HasWaste, 1);
  p.Set(gp::StockLayoutCode, 11);
  p.Set(gp::StockLayoutRow, 1);
  p.Set(gp::FoundationLayoutCode, 2);
  p.Set(gp::FoundationLayoutRow, 1);
  p.Set(gp::TableauLayoutCode, 12);
  p.Set(gp::TableauLayoutRow, 2);
  p.Set(gp::TableauFanType, 1);
  p.Set(gp::FoundationFanType, 3);
  WriteSetting(rs.settings, sb::CardSizeLetter, "B");
  WriteSetting(rs.settings, sb::UntidyPiles, "N");
  int card = 1;
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k < 9; ++k, ++card) {
      rs.piles.tableauPiles[size_t(i)] += IntToZeroPadded(card, 3);
      SetCardFaceFlag(rs.cardTable, card, k < 4 ? "0" : "1");
    }
  for (int j = 0; j < 8; ++j) rs.piles.foundationPiles[size_t(j)] = IntToZeroPadded(card++, 3);
  rs.piles.stockGroup[0] = IntToZeroPadded(card++, 3);
  SetFanOffsets(rs);
  BenchWindow window;
  LayoutTable(rs, window);
}

void BM_LayoutTable(benchmark::State& state) {
  RunState rs;
  Setup(rs);
  BenchWindow window;
  for (auto _ : state) {
    LayoutTable(rs, window);
    benchmark::DoNotOptimize(rs.tableau.TableauX[0]);
  }
}
BENCHMARK(BM_LayoutTable);

// Presses spread over the whole table, most of them on cards.
void BM_HitTestTable(benchmark::State& state) {
  RunState rs;
  Setup(rs);
  const TableView v(rs);
  int x = 0, y = 60;
  for (auto _ : state) {
    int card = 0;
    platform::Rect rect;
    std::string name;
    HitTestTable(v, x, y, card, rect, name);
    benchmark::DoNotOptimize(card);
    x = (x + 37) % 1272;
    if (x < 37) y = 60 + (y + 23) % 400;
  }
}
BENCHMARK(BM_HitTestTable);

void BM_GetCardRectOfEveryTop(benchmark::State& state) {
  RunState rs;
  Setup(rs);
  const TableView v(rs);
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      platform::Rect rect;
      benchmark::DoNotOptimize(GetCardRect(v, 9 * i + 9, rect));
    }
  }
}
BENCHMARK(BM_GetCardRectOfEveryTop);

}  // namespace
