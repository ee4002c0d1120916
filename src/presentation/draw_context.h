#pragma once
// What the table drawing works with: the run state (pictures, piles, rule parameters, game
// object, settings) and the main window. The three canvases are the window's screen image,
// BackBuffer (the table with its cards) and TableBackground (the empty table).
#include <QImage>

#include "core/run_state.h"
#include "platform/canvas.h"
#include "presentation/card_positions.h"
#include "presentation/window_port.h"

class DrawContext {
 public:
  DrawContext(RunState& run, TableWindowPort& win) : rs(run), window(win), pics(run.pictures) {}

  RunState& rs;
  TableWindowPort& window;
  TablePictures& pics;

  // The screen image; without a window surface, an empty picture on which nothing lands.
  platform::Canvas Screen() {
    platform::WindowSurface* s = window.Surface();
    return s ? s->MakeCanvas() : platform::Canvas(noScreen_);
  }
  // Drawing on BackBuffer is recorded, so that laying the background again touches only the
  // areas drawn since.
  platform::Canvas Back() { return platform::Canvas(pics.BackBuffer, &pics.BackBufferDrawn); }
  platform::Canvas Background() { return platform::Canvas(pics.TableBackground); }
  bool IsBackBuffer(const platform::Canvas& c) const { return &c.Image() == &pics.BackBuffer; }
  // The vertical scroll position, added to y on BackBuffer.
  int Scroll() const { return window.ScrollPosition(); }
  int BackY(const platform::Canvas& c, int y) const { return IsBackBuffer(c) ? y + Scroll() : y; }
  // A window rectangle where it lies on BackBuffer; the second form shifts it only on BackBuffer.
  platform::Rect BackRect(const platform::Rect& r) const {
    return {r.left, r.top + Scroll(), r.right, r.bottom + Scroll()};
  }
  platform::Rect BackRect(const platform::Canvas& c, const platform::Rect& r) const {
    return IsBackBuffer(c) ? BackRect(r) : r;
  }

  int CW() const { return pics.CardWidth; }
  int CH() const { return pics.CardHeight; }
  TableView View() const;
  int Param(int index) const { return rs.gameParams[index]; }
  int Word(int index) const { return rs.gameObject.Word(index); }

 private:
  QImage noScreen_;
};
