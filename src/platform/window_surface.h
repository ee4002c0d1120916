#pragma once
// The picture of the main window's table area. The table widget shows this screen image and
// nothing else: drawing "on the window" draws into it and marks the area; marked areas are
// handed to the presenter (the widget's immediate repaint) at every flush, and busy waits flush
// first, so that drawing inside a busy loop is seen at once. Invalidating an area restores it
// from the back buffer (the table's off-screen picture) at the next update.
#include <functional>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/canvas.h"

namespace platform {

class WindowSurface final : public DrawListener {
 public:
  WindowSurface();
  ~WindowSurface() override;
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  Rect Bounds() const { return {0, 0, image_.width(), image_.height()}; }
  // A canvas on the screen image whose drawing is marked for the presenter.
  Canvas MakeCanvas() { return Canvas(image_, this); }
  // Client size; the content is kept at the top left, new area is white.
  void Resize(int width, int height);

  // Where invalid areas are restored from: the back buffer, shown from row scrollRow down.
  void SetRestoreSource(const QImage* backBuffer, int scrollRow = 0);
  // Marks an area as invalid (no erase); UpdateNow restores and shows it.
  void Invalidate(const Rect& area);
  void InvalidateAll() { Invalidate(Bounds()); }
  // Restores every invalid area from the back buffer, then flushes.
  void UpdateNow();
  // Hands the area changed since the last flush to the presenter.
  void Flush();
  // The widget's repaint of a client rectangle; without one, flushes only clear the marks.
  void SetPresenter(std::function<void(const Rect&)> presenter) { presenter_ = std::move(presenter); }
  // Called when an area is drawn or invalidated while no update is due: the widget runs
  // UpdateNow when control is back in its event loop, so what a handler drew or invalidated
  // is shown as soon as it returns (as a window is painted after its handlers).
  void SetUpdateRequest(std::function<void()> request) { updateRequest_ = std::move(request); }

  Rect PendingArea() const { return drawn_; }
  // The bounding rectangle of the invalid areas.
  Rect InvalidArea() const;

  void Drawn(const Rect& area) override;

 private:
  QImage image_;
  const QImage* backBuffer_ = nullptr;
  int scrollRow_ = 0;
  Rect drawn_;
  QRegion invalid_;  // the invalid areas themselves, not their bounding rectangle
  std::function<void(const Rect&)> presenter_;
  std::function<void()> updateRequest_;
  bool updateRequested_ = false;

  void RequestUpdate();
};

// The table widget: shows the surface's screen image. A flush repaints the flushed area at once
// (a synchronous repaint, so it is seen also inside busy loops, once the main window has made
// its surface the active one). The surface must outlive the widget.
class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(WindowSurface& surface, QWidget* parent = nullptr);
  ~SurfaceWidget() override;
  WindowSurface& Surface() { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WindowSurface& surface_;
};

// The surface that busy waits flush (the main window's); nullptr for none. The surface removes
// itself when it is destroyed.
void SetActiveWindowSurface(WindowSurface* surface);
WindowSurface* ActiveWindowSurface();
// Flushes the active surface, if any.
void FlushWindowSurface();

}  // namespace platform
