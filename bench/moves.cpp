// A complete drop with the mouse: the press that lifts a Freecell column's top card, 20 mouse
// moves carrying it across the table, and the release onto a column that takes it (its flight,
// the move and its drawing). Waits cost no time: the clock is virtual.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <QGuiApplication>

#include "core/settings.h"
#include "engine/drop_rules.h"
#include "engine/engine_context.h"
#include "engine/play_controller.h"
#include "engine/quiet_main_window.h"
#include "platform/clock.h"
#include "preview.h"
#include "presentation/hit_test.h"
#include "presentation/table_redraw.h"

namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench_moves";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

struct Bench {
  PreviewTable table;
  QuietMainWindow mainWindow;
  platform::InstantClock clock;
  std::unique_ptr<EngineContext> engine;
  int card = 0;
  platform::Point from, to;
};

Bench& Setup() {
  static std::unique_ptr<Bench> b = [] {
    App();
    auto bench = std::make_unique<Bench>();
    platform::SetClock(&bench->clock);
    PreviewOptions o;
    o.programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    o.game = 1;
    o.dealNumber = "0000000000000";
    o.width = 1016;
    o.height = 722;
    std::string error;
    if (!bench->table.Prepare(o, error)) {
      std::fprintf(stderr, "bench_moves: %s\n", error.c_str());
      std::exit(1);
    }
    RunState& rs = bench->table.State();
    bench->engine = std::make_unique<EngineContext>(rs, bench->mainWindow, bench->table.Window());
    WriteSetting(rs.settings, sb::CardsShadowed, "Y");
    WriteSetting(rs.settings, sb::CardsAnimate, "Y");
    WriteSetting(rs.settings, sb::CardMoveDelay, "0");
    rs.drag.ShadowOffset = 9;
    SetStateFlag(rs.state, GameRunningFlag, 1);
    CopyBackBufferToScreen(bench->table.Drawing());
    // A column top card that another column takes.
    const TableView v(rs);
    for (int i = 0; i < 8 && !bench->card; ++i) {
      const int top = TopCard(rs.piles.tableauPiles[size_t(i)]);
      rs.gameObject.SetWord(mg::LiftedPileTop, top);
      for (int j = 0; j < 8 && !bench->card; ++j) {
        const std::string name = "Fila" + std::to_string(j + 1);
        if (j == i || !CanDropOnPile(rs, top, name)) continue;
        platform::Rect r;
        GetCardRect(v, top, r);
        bench->card = top;
        bench->from = {r.left + 10, r.top + 10};
        bench->to = {PileCardLeft(v, name, j, 0, false) + 10, PileCardTop(v, name, 0, false) + 30};
      }
    }
    rs.gameObject.SetWord(mg::LiftedPileTop, 0);
    if (!bench->card) {
      std::fprintf(stderr, "bench_moves: the deal has no column move\n");
      std::exit(1);
    }
    return bench;
  }();
  return *b;
}

void BM_CompleteDrop(benchmark::State& state) {
  Bench& b = Setup();
  RunState& rs = b.table.State();
  const PileStore piles = rs.piles;
  const CardTable cards = rs.cardTable;
  const TMainGame words = rs.gameObject;
  const QImage back = rs.pictures.BackBuffer.copy();
  for (auto _ : state) {
    TableMouseDown(*b.engine, kLeftButton, false, b.from.x, b.from.y);
    for (int m = 1; m <= 20; ++m)
      TableMouseMove(*b.engine, b.from.x + (b.to.x - b.from.x) * m / 20, b.from.y + (b.to.y - b.from.y) * m / 20);
    TableMouseUp(*b.engine);
    state.PauseTiming();
    if (rs.piles.tableauPiles == piles.tableauPiles) state.SkipWithError("the column did not take the card");
    rs.piles = piles;
    rs.cardTable = cards;
    rs.gameObject = words;
    rs.pictures.BackBuffer = back.copy();
    CopyBackBufferToScreen(b.table.Drawing());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CompleteDrop)->Unit(benchmark::kMillisecond);

}  // namespace
