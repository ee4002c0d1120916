// Table drawing: a full redraw of a two-deck game at 1920 x 1080, one step of a dragged card
// and one step of a card flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <QGuiApplication>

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

// Spider: two decks in ten columns, dealt and drawn at 1920 x 1080.
PreviewTable& Table() {
  static std::unique_ptr<PreviewTable> table = [] {
    App();
    auto t = std::make_unique<PreviewTable>();
    PreviewOptions o;
    o.programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    o.game = 5;
    o.dealNumber = "4711471147114";
    o.width = 1920;
    o.height = 1080;
    std::string error;
    if (!t->Prepare(o, error)) {
      std::fprintf(stderr, "bench_drawing: %s\n", error.c_str());
      std::exit(1);
    }
    return t;
  }();
  return *table;
}

void BM_FullTableRedraw(benchmark::State& state) {
  PreviewTable& t = Table();
  for (auto _ : state) {
    t.Redraw();
    CopyBackBufferToScreen(t.Drawing());
    benchmark::DoNotOptimize(t.State().pictures.BackBuffer.constBits());
  }
}
BENCHMARK(BM_FullTableRedraw)->Unit(benchmark::kMillisecond);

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
