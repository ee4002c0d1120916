#pragma once
// What the table presentation asks of the main window. The shell implements it; tests give the
// sizes through a fake. The drawing code adds its own operations to this interface.
#include <optional>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/window_surface.h"

// The main window keeps a vertical scroll bar that is never shown; the layout still subtracts
// its width from the usable width. 16 pixels is the usual width of a vertical scroll bar.
constexpr int kHiddenScrollBarWidth = 16;

// The window manager's frame is unknown on some desktops (Wayland), so the window's outer size
// is the client size plus a fixed notional frame: 4-pixel borders, a 19-pixel caption and a
// 19-pixel menu bar. The shell's OuterSize should return ClientSize plus these.
constexpr int kNotionalFrameWidth = 8;
constexpr int kNotionalFrameHeight = 46;

// The table area's top when neither tool-bar panel is visible.
constexpr int kTableTopWithoutToolBar = 5;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

class TableWindowPort {
 public:
  virtual ~TableWindowPort() = default;
  virtual WindowSize OuterSize() const = 0;   // frame included
  virtual WindowSize ClientSize() const = 0;  // the table's drawing area
  // Bottom edge (top plus height) of the main tool-bar panel, or of the second one, when shown.
  virtual std::optional<int> MainToolBarBottom() const = 0;
  virtual std::optional<int> SecondToolBarBottom() const = 0;
  // Position of the hidden vertical scroll bar (it stays 0 while the bar is hidden).
  virtual int ScrollPosition() const = 0;
  // The mouse cursor in client coordinates; nothing when it is not known.
  virtual std::optional<platform::Point> CursorInClient() const = 0;
  // Marks a client rectangle for repainting (without erasing) and repaints what is marked now.
  virtual void Invalidate(const platform::Rect& rect) = 0;
  virtual void UpdateNow() = 0;

  // The screen image the table widget shows (drawing on the window goes into it); nullptr when
  // there is no window to draw on, and then screen drawing is left out.
  virtual platform::WindowSurface* Surface() { return nullptr; }
  // Pixels per inch of the main window.
  virtual int PixelsPerInch() const { return 96; }
  // Gives the main window the keyboard focus (before the winning animation).
  virtual void FocusMainWindow() {}
  // The main window's font (text measured for the signs between columns).
  virtual platform::Font WindowFont() const { return {}; }
};

WindowSize NotionalOuterSize(WindowSize client);

// Top of the table area: below the visible tool-bar panel, else kTableTopWithoutToolBar.
int TableAreaTop(const TableWindowPort& window);
