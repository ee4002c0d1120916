#pragma once
// What a dialog needs of the program around it: the main window (the owner, repainted when a
// dialog closes), the run state (settings buffer, state registers, piles, rule parameters) and
// the table drawing for the redraws some dialogs make when they close. A dialog shown without a
// main window (tests, start-up) leaves out what it has not got.
#include <QWidget>

struct RunState;
class DrawContext;

struct DialogHost {
  QWidget* mainWindow = nullptr;
  RunState* rs = nullptr;
  DrawContext* dc = nullptr;

  void RepaintMainWindow() const {
    if (mainWindow) mainWindow->repaint();
  }
};
