#pragma once
// The table: the main window's client area showing the window surface, with the window's mouse
// events. A double click reaches the window as the press handlers expect it: press, release,
// double click, a second press marked double, release.
#include "platform/window_surface.h"

class TfrmMain;

class TableWidget final : public platform::SurfaceWidget {
 public:
  TableWidget(platform::WindowSurface& surface, TfrmMain& window, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TfrmMain& window_;
};
