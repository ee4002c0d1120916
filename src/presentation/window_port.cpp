#include "presentation/window_port.h"

WindowSize NotionalOuterSize(WindowSize client) {
  return {client.width + kNotionalFrameWidth, client.height + kNotionalFrameHeight};
}

int TableAreaTop(const TableWindowPort& window) {
  if (auto b = window.MainToolBarBottom()) return *b;
  if (auto b = window.SecondToolBarBottom()) return *b;
  return kTableTopWithoutToolBar;
}
