#pragma once
// What the engine works with: the run state, the main window's engine-facing interface and the
// table drawing (which holds the table window). Built once by the shell; tests build one over a
// recording fake window.
#include <functional>

#include "core/run_state.h"
#include "engine/main_window_port.h"
#include "presentation/draw_context.h"

class EngineContext {
 public:
  EngineContext(RunState& run, MainWindowPort& mainWindow, TableWindowPort& table)
      : rs(run), window(mainWindow), dc(run, table) {}
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  RunState& rs;
  MainWindowPort& window;
  DrawContext dc;
  // The automatic moves a new deal ends with while Autoplay is on: one run of Autoplay, then a
  // fill of the empty columns and another run for as long as a run moved a card. Set where the
  // automatic moves are built; while it is empty a deal plays nothing by itself.
  std::function<void(EngineContext&)> autoPlayAfterDeal;

  int Param(int index) const { return rs.gameParams[index]; }
};
