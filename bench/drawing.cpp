// Table drawing: a full redraw of a two-deck game at 1920 x 1080 beside its floor (one plain
// copy of the whole back buffer, the least a redraw that touches every pixel costs), the same
// for every catalogue game, one step of a dragged card and one step of a card flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <QGuiApplication>

#include "core/catalog.h"
#include "core/settings.h"
#include "preview.h"
#include "presentation/drag_sprite.h"
#include "presentation/table_redraw.h"

namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench_drawing";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

std::string Folder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/"; }

constexpr int kSpider = 5;

// A catalogue game (Spider: two decks in ten columns), dealt and drawn at 1920 x 1080. One table
// at a time: a table replaces the screen while it lives.
PreviewTable& Table(int game = kSpider) {
  static std::unique_ptr<PreviewTable> table;
  static int tableGame = 0;
  if (!table || tableGame != game) {
    App();
    table.reset();
    auto t = std::make_unique<PreviewTable>();
    PreviewOptions o;
    o.programFolder = Folder();
    o.game = game;
    o.dealNumber = "4711471147114";
    o.width = 1920;
    o.height = 1080;
    std::string error;
    if (!t->Prepare(o, error)) {
      std::fprintf(stderr, "bench_drawing: %s\n", error.c_str());
      std::exit(1);
    }
    table = std::move(t);
    tableGame = game;
  }
  return *table;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The redraw as the main window does it: background, table, the copy to the window.
void RedrawOnce(PreviewTable& t) {
  t.Redraw();
  CopyBackBufferToScreen(t.Drawing());
  benchmark::DoNotOptimize(t.State().pictures.BackBuffer.constBits());
}

// The redraw, then as counters the floor of the same surface (one plain copy of the whole back
// buffer into an image of its size) and the redraw's multiple of it. The machine may be shared,
// so the two are timed in turns, one right after the other, and the medians compared.
void RunFullTableRedraw(benchmark::State& state, int game) {
  PreviewTable& t = Table(game);
  for (auto _ : state) RedrawOnce(t);
  const QImage& back = t.State().pictures.BackBuffer;
  QImage target(back.size(), back.format());
  const size_t bytes = size_t(back.sizeInBytes());
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::vector<double> redraws, floors;
  for (int r = 0; r < 101; ++r) {
    const Clock::time_point a = Clock::now();
    RedrawOnce(t);
    const Clock::time_point b = Clock::now();
    std::memcpy(target.bits(), back.constBits(), bytes);
    benchmark::ClobberMemory();
    const Clock::time_point c = Clock::now();
    redraws.push_back(ms(b - a));
    floors.push_back(ms(c - b));
  }
  const double floor = Median(floors);
  state.counters["floor_ms"] = floor;
  state.counters["x_floor"] = Median(redraws) / floor;
}

void BM_FullTableRedraw(benchmark::State& state) { RunFullTableRedraw(state, kSpider); }
BENCHMARK(BM_FullTableRedraw)->Unit(benchmark::kMillisecond);

// The floor alone: one plain full-frame copy of Spider's back buffer.
void BM_FullFrameCopy(benchmark::State& state) {
  const QImage& back = Table().State().pictures.BackBuffer;
  QImage target(back.size(), back.format());
  for (auto _ : state) {
    std::memcpy(target.bits(), back.constBits(), size_t(back.sizeInBytes()));
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = double(back.width()) * back.height();
}
BENCHMARK(BM_FullFrameCopy)->Unit(benchmark::kMillisecond);

// Every game of the catalogue by its number.
void BM_CatalogueRedraw(benchmark::State& state) { RunFullTableRedraw(state, int(state.range(0))); }
void CatalogueGames(benchmark::internal::Benchmark* b) {
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, Folder());
  for (int game = 1; game < 1000; ++game)
    if (FindGameIndex(catalog, game) >= 0) b->Arg(game);
}
BENCHMARK(BM_CatalogueRedraw)->Apply(CatalogueGames)->Unit(benchmark::kMillisecond);

// The sprite of one card moved by the mouse: strips and shadow repaired, corners taken from the
// table under it, the shadow drawn.
void BM_DragStep(benchmark::State& state) {
  PreviewTable& t = Table();
  DrawContext& dc = t.Drawing();
  RunState& rs = t.State();
  WriteSetting(rs.settings, sb::CardsShadowed, "Y");
  rs.drag.ShadowOffset = 9;
  rs.drag.DragStackHeight = dc.CH();
  rs.gameObject.SetWord(mg::DraggedCard, 12);
  SetDragRects(dc, 400, 400, 400 + dc.CW(), 400 + dc.CH());
  BuildDragImage(dc);
  int k = 0;
  for (auto _ : state) {
    ++k;
    MoveDragSprite(dc, 400 + (k % 50) * 3, 400 + (k % 30) * 2, false, true);
  }
}
BENCHMARK(BM_DragStep);

// One step of a card flying by itself: no shadow, no corner repair.
void BM_CardFlightStep(benchmark::State& state) {
  PreviewTable& t = Table();
  DrawContext& dc = t.Drawing();
  RunState& rs = t.State();
  WriteSetting(rs.settings, sb::CardsShadowed, "N");
  // The flight's card image, built as a flight builds it.
  rs.drag.DragStackHeight = dc.CH();
  rs.gameObject.SetWord(mg::DraggedCard, 30);
  SetDragRects(dc, 100, 300, 100 + dc.CW(), 300 + dc.CH());
  BuildDragImage(dc);
  rs.gameObject.SetWord(mg::DraggedCard, 0);
  int k = 0;
  for (auto _ : state) {
    ++k;
    MoveDragSprite(dc, 100 + (k % 200) * 8, 300 + (k % 200) * 3, false, false);
  }
}
BENCHMARK(BM_CardFlightStep);

}  // namespace
