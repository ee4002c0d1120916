#include "platform/window_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace platform {
namespace {
WindowSurface* g_active = nullptr;

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

WindowSurface::WindowSurface() = default;

WindowSurface::~WindowSurface() {
  if (g_active == this) g_active = nullptr;
}

void WindowSurface::Resize(int width, int height) {
  ResizeBitmap(image_, width, height);
  drawn_ = IntersectRects(drawn_, Bounds());
  invalid_ &= ToQRect(Bounds());
}

Rect WindowSurface::InvalidArea() const { return invalid_.isEmpty() ? Rect{} : FromQRect(invalid_.boundingRect()); }

void WindowSurface::SetRestoreSource(const QImage* backBuffer, int scrollRow) {
  backBuffer_ = backBuffer;
  scrollRow_ = scrollRow;
}

void WindowSurface::Invalidate(const Rect& area) {
  const Rect r = IntersectRects(area, Bounds());
  if (IsEmptyRect(r)) return;
  invalid_ += ToQRect(r);
  RequestUpdate();
}

void WindowSurface::RequestUpdate() {
  if (updateRequested_ || !updateRequest_) return;
  updateRequested_ = true;
  updateRequest_();
}

void WindowSurface::UpdateNow() {
  updateRequested_ = false;
  const QRegion invalid = invalid_;
  invalid_ = QRegion();
  for (const QRect& q : invalid) {
    const Rect r = FromQRect(q);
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

void WindowSurface::Drawn(const Rect& area) {
  drawn_ = UnionRects(drawn_, area);
  if (!IsEmptyRect(drawn_)) RequestUpdate();
}

SurfaceWidget::SurfaceWidget(WindowSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
  // Every pixel is painted from the screen image; nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  surface_.SetPresenter([this](const Rect& r) { repaint(ToQRect(r)); });
  surface_.SetUpdateRequest([this] { QTimer::singleShot(0, this, [this] { surface_.UpdateNow(); }); });
}

SurfaceWidget::~SurfaceWidget() {
  surface_.SetPresenter(nullptr);
  surface_.SetUpdateRequest(nullptr);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QImage& img = surface_.Image();
  const QRect area = event->rect();
  p.drawImage(area.topLeft(), img, area);
  // Beyond the screen image (a window larger than it for a moment) the table is white.
  const QRegion rest = QRegion(area) - QRegion(0, 0, img.width(), img.height());
  for (const QRect& r : rest) p.fillRect(r, Qt::white);
}

void SetActiveWindowSurface(WindowSurface* surface) { g_active = surface; }
WindowSurface* ActiveWindowSurface() { return g_active; }
void FlushWindowSurface() {
  if (g_active) g_active->Flush();
}

}  // namespace platform
