#include "platform/window_surface.h"

namespace platform {
namespace {
WindowSurface* g_active = nullptr;
}

WindowSurface::WindowSurface() = default;

WindowSurface::~WindowSurface() {
  if (g_active == this) g_active = nullptr;
}

void WindowSurface::Resize(int width, int height) {
  ResizeBitmap(image_, width, height);
  drawn_ = IntersectRects(drawn_, {0, 0, image_.width(), image_.height()});
  invalid_ = IntersectRects(invalid_, {0, 0, image_.width(), image_.height()});
}

void WindowSurface::SetRestoreSource(const QImage* backBuffer, int scrollRow) {
  backBuffer_ = backBuffer;
  scrollRow_ = scrollRow;
}

void WindowSurface::Invalidate(const Rect& area) {
  invalid_ = UnionRects(invalid_, IntersectRects(area, {0, 0, image_.width(), image_.height()}));
}

void WindowSurface::UpdateNow() {
  if (!IsEmptyRect(invalid_)) {
    Rect r = invalid_;
    invalid_ = {};
    if (backBuffer_) {
      Canvas c(image_, this);
      c.CopyFrom(*backBuffer_, {r.left, r.top + scrollRow_, r.right, r.bottom + scrollRow_}, {r.left, r.top});
    }
    Drawn(r);
  }
  Flush();
}

void WindowSurface::Flush() {
  if (IsEmptyRect(drawn_)) return;
  Rect r = drawn_;
  drawn_ = {};
  if (presenter_) presenter_(r);
}

void WindowSurface::Drawn(const Rect& area) { drawn_ = UnionRects(drawn_, area); }

void SetActiveWindowSurface(WindowSurface* surface) { g_active = surface; }
WindowSurface* ActiveWindowSurface() { return g_active; }
void FlushWindowSurface() {
  if (g_active) g_active->Flush();
}

}  // namespace platform
