#pragma once
// What the engine works with: the run state, the main window's engine-facing interface and the
// table drawing (which holds the table window). Built once by the shell; tests build one over a
// recording fake window.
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

  int Param(int index) const { return rs.gameParams[index]; }
};
