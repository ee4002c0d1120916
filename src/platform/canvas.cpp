#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace platform {
namespace {

// Every pixel a canvas writes is opaque RGB32, so pictures with an alpha channel (a 32-bit
// bitmap, a PNG) are converted before their pixels are copied.
bool IsRgb32(const QImage& img) { return img.format() == QImage::Format_RGB32; }

// The source as RGB32 pixels; tmp holds a converted copy when needed.
const QImage& As32(const QImage& src, QImage& tmp) {
  if (IsRgb32(src) || src.isNull()) return src;
  tmp = src.convertToFormat(QImage::Format_RGB32);
  return tmp;
}

// The same for a drawing that reads pixels it may already have written: a source that is the
// (RGB32) target itself is read from a copy.
const QImage& UnchangingAs32(const QImage& src, const QImage& target, QImage& tmp) {
  return &src == &target ? (tmp = target.copy()) : As32(src, tmp);
}

int ClampToInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
Rect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return {ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)};
}
int64_t Width64(const Rect& r) { return int64_t(r.right) - r.left; }
int64_t Height64(const Rect& r) { return int64_t(r.bottom) - r.top; }

QRgb ToPixel(TColor c) {
  TColor rgb = ColorToRGB(c);
  return qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

const QRgb* Row(const QImage& img, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y)); }
QRgb* Row(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }

// Rows of an image by pointer arithmetic: scanLine checks and detaches at every call, which
// costs more than a short row's copy.
class Rows {
 public:
  explicit Rows(QImage& img) : base_(img.bits()), stride_(img.bytesPerLine()) {}
  QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(base_ + stride_ * y); }

 private:
  uchar* base_;
  qsizetype stride_;
};
class ConstRows {
 public:
  explicit ConstRows(const QImage& img) : base_(img.constBits()), stride_(img.bytesPerLine()) {}
  const QRgb* operator[](int y) const { return reinterpret_cast<const QRgb*>(base_ + stride_ * y); }

 private:
  const uchar* base_;
  qsizetype stride_;
};

// The offsets i in [0, n) for which both start + i lies in [0, srcLimit) and to + i in [0, dstLimit);
// false when there are none.
bool ClipSpan(int start, int64_t n, int srcLimit, int to, int dstLimit, int& first, int& last) {
  const int64_t f = std::max<int64_t>({0, -int64_t(start), -int64_t(to)});
  const int64_t l = std::min<int64_t>({n, int64_t(srcLimit) - start, int64_t(dstLimit) - to});
  if (f >= l) return false;
  first = int(f);
  last = int(l);
  return true;
}

// The offsets into srcRect of a block copy to dst whose source and target both lie inside
// their images: columns x0..x1-1, rows y0..y1-1; false when there are none.
bool ClipCopy(const QImage& src, const Rect& srcRect, const QImage& target, Point dst, int& x0, int& x1, int& y0,
              int& y1) {
  if (src.isNull() || target.isNull()) return false;
  return ClipSpan(srcRect.left, Width64(srcRect), src.width(), dst.x, target.width(), x0, x1) &&
         ClipSpan(srcRect.top, Height64(srcRect), src.height(), dst.y, target.height(), y0, y1);
}

bool HatchHit(BrushStyle style, int x, int y) {
  switch (style) {
    case BrushStyle::Horizontal: return (y & 7) == 0;
    case BrushStyle::Vertical: return (x & 7) == 0;
    case BrushStyle::FDiagonal: return ((x - y) & 7) == 0;
    case BrushStyle::BDiagonal: return ((x + y) & 7) == 0;
    case BrushStyle::Cross: return (x & 7) == 0 || (y & 7) == 0;
    case BrushStyle::DiagCross: return ((x - y) & 7) == 0 || ((x + y) & 7) == 0;
    default: return false;
  }
}

QFont ToQFont(const Font& f) {
  QFont q(QString::fromLatin1(f.name.c_str()));
  q.setStyleHint(QFont::SansSerif);
  // Point sizes are taken at 96 pixels per inch, so the text has the same size everywhere.
  q.setPixelSize(std::max(1, (f.points * 96 + 36) / 72));
  q.setBold(f.bold);
  return q;
}

}  // namespace

bool IsEmptyRect(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

Rect IntersectRects(const Rect& a, const Rect& b) {
  const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return IsEmptyRect(r) ? Rect{} : r;
}

Rect UnionRects(const Rect& a, const Rect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void DrawnAreas::Drawn(const Rect& area) {
  constexpr size_t kMaxRects = 64;
  // Pixels a merge may add: lines and corners drawn pixel by pixel join the card beside them.
  constexpr int64_t kSlack = 4096;
  if (everything_ || area.left >= area.right || area.top >= area.bottom) return;
  auto size = [](const Rect& r) { return Width64(r) * Height64(r); };
  Rect r = area;
  int64_t rSize = size(r);
  // The latest rectangle first: drawing goes on where it was.
  for (size_t n = rects_.size(), k = 0; k < n; ++k) {
    const size_t i = n - 1 - k;
    const Rect& e = rects_[i];
    if (e.left <= r.left && e.top <= r.top && e.right >= r.right && e.bottom >= r.bottom) return;
    const Rect u{std::min(e.left, r.left), std::min(e.top, r.top), std::max(e.right, r.right),
                 std::max(e.bottom, r.bottom)};
    const int64_t uSize = size(u);
    if (uSize <= size(e) + rSize + kSlack) {
      r = u;
      rSize = uSize;
      rects_.erase(rects_.begin() + std::ptrdiff_t(i));
      n = rects_.size();
      k = std::size_t(-1);  // the larger rectangle may now meet one passed over
    }
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    rects_.clear();
    everything_ = true;
  }
}

QImage NewBitmap(int width, int height) {
  QImage img(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

void ResizeBitmap(QImage& image, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (image.width() == width && image.height() == height && IsRgb32(image)) return;
  QImage next = NewBitmap(width, height);
  if (!image.isNull()) {
    Canvas c(next);
    c.CopyFrom(image, {0, 0, image.width(), image.height()}, {0, 0});
  }
  image = std::move(next);
}

Canvas::Canvas(QImage& image, DrawListener* listener) : image_(image), listener_(listener) {}

void Canvas::EnsureFormat() {
  if (!image_.isNull() && !IsRgb32(image_)) image_ = image_.convertToFormat(QImage::Format_RGB32);
}

void Canvas::Report(const Rect& r) {
  if (listener_ && !IsEmptyRect(r)) listener_->Drawn(r);
}

void Canvas::FillRect(const Rect& r, TColor color) {
  Rect c = IntersectRects(r, Bounds());
  if (IsEmptyRect(c)) return;
  EnsureFormat();
  QRgb px = ToPixel(color);
  const Rows rows(image_);
  for (int y = c.top; y < c.bottom; ++y) std::fill(rows[y] + c.left, rows[y] + c.right, px);
  Report(c);
}

void Canvas::HatchRect(const Rect& c, BrushStyle style, TColor color) {
  EnsureFormat();
  QRgb px = ToPixel(color);
  for (int y = c.top; y < c.bottom; ++y) {
    QRgb* line = Row(image_, y);
    for (int x = c.left; x < c.right; ++x)
      if (HatchHit(style, x, y)) line[x] = px;
  }
  Report(c);
}

void Canvas::FillRectWithBrush(const Rect& r) {
  if (brush.style == BrushStyle::Clear) return;
  if (brush.style == BrushStyle::Solid) {
    FillRect(r, brush.color);
    return;
  }
  Rect c = IntersectRects(r, Bounds());
  if (!IsEmptyRect(c)) HatchRect(c, brush.style, brush.color);
}

TColor Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return -1;
  const QRgb p = IsRgb32(image_) ? Row(image_, y)[x] : image_.pixel(x, y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

void Canvas::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  EnsureFormat();
  Row(image_, y)[x] = ToPixel(color);
  Report({x, y, x + 1, y + 1});
}

void Canvas::CopyFrom(const QImage& source, const Rect& srcRect, Point dst) {
  int x0, x1, y0, y1;
  if (!ClipCopy(source, srcRect, image_, dst, x0, x1, y0, y1)) return;
  EnsureFormat();
  const Rows out(image_);  // detached before the source rows are taken (the source may be this image)
  QImage tmp;
  const QImage& src = As32(source, tmp);
  const ConstRows in(src);
  const size_t bytes = size_t(x1 - x0) * sizeof(QRgb);
  // Rows in the order that keeps an overlapping copy within one image correct.
  const bool upward = &src == &image_ && dst.y > srcRect.top;
  for (int k = 0; k < y1 - y0; ++k) {
    int i = upward ? y1 - 1 - k : y0 + k;
    std::memmove(out[dst.y + i] + (dst.x + x0), in[srcRect.top + i] + (srcRect.left + x0), bytes);
  }
  Report({dst.x + x0, dst.y + y0, dst.x + x1, dst.y + y1});
}

void Canvas::CopyRect(const Rect& dst, const QImage& source, const Rect& srcRect) {
  if (copyMode == CopyMode::DstInvert) {
    InvertRect(dst);
    return;
  }
  const int64_t dw = Width64(dst), dh = Height64(dst), sw = Width64(srcRect), sh = Height64(srcRect);
  if (dw == sw && dh == sh) {
    CopyFrom(source, srcRect, {dst.left, dst.top});
    return;
  }
  if (source.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  Rect c = IntersectRects(dst, Bounds());
  if (IsEmptyRect(c)) return;
  EnsureFormat();
  QImage tmp;
  const QImage& src = UnchangingAs32(source, image_, tmp);
  // Nearest pixel: target offset t takes source offset t * s / d. Pixels whose source lies
  // outside the source image stay as they are.
  auto sourceOf = [](int64_t t, int64_t s, int64_t d, int first) { return int64_t(first) + t * s / d; };
  for (int y = c.top; y < c.bottom; ++y) {
    const int64_t sy = sourceOf(int64_t(y) - dst.top, sh, dh, srcRect.top);
    if (sy < 0 || sy >= src.height()) continue;
    const QRgb* in = Row(src, int(sy));
    QRgb* out = Row(image_, y);
    for (int x = c.left; x < c.right; ++x) {
      const int64_t sx = sourceOf(int64_t(x) - dst.left, sw, dw, srcRect.left);
      if (sx >= 0 && sx < src.width()) out[x] = in[sx];
    }
  }
  Report(c);
}

void Canvas::Draw(int x, int y, const QImage& src) { CopyFrom(src, {0, 0, src.width(), src.height()}, {x, y}); }

void Canvas::StretchDraw(const Rect& dst, const QImage& src) {
  CopyMode saved = copyMode;
  copyMode = CopyMode::SrcCopy;
  CopyRect(dst, src, {0, 0, src.width(), src.height()});
  copyMode = saved;
}

void Canvas::DrawTransparent(const QImage& source, const Rect& srcRect, Point dst, TColor key) {
  int x0, x1, y0, y1;
  if (!ClipCopy(source, srcRect, image_, dst, x0, x1, y0, y1)) return;
  EnsureFormat();
  const Rows rows(image_);
  QImage tmp;
  const QImage& src = UnchangingAs32(source, image_, tmp);
  const ConstRows srcRows(src);
  const QRgb k = ToPixel(key) & 0xFFFFFF;
  for (int i = y0; i < y1; ++i) {
    const QRgb* in = srcRows[srcRect.top + i] + (srcRect.left + x0);
    QRgb* out = rows[dst.y + i] + (dst.x + x0);
    for (int j = 0; j < x1 - x0; ++j)
      if ((in[j] & 0xFFFFFF) != k) out[j] = in[j];
  }
  Report({dst.x + x0, dst.y + y0, dst.x + x1, dst.y + y1});
}

void Canvas::InvertRect(const Rect& r) {
  Rect c = IntersectRects(r, Bounds());
  if (IsEmptyRect(c)) return;
  EnsureFormat();
  const Rows rows(image_);
  for (int y = c.top; y < c.bottom; ++y) {
    QRgb* line = rows[y];
    for (int x = c.left; x < c.right; ++x) line[x] ^= 0x00FFFFFFu;
  }
  Report(c);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const int64_t l = left, t = top, r = right, b = bottom;
  if (pen.style == PenStyle::Clear) {
    FillRectWithBrush(MakeRect(l, t, r - 1, b - 1));
    return;
  }
  const int64_t w = std::max(pen.width, 1);
  FillRectWithBrush(MakeRect(l + w, t + w, r - w, b - w));
  FillRect(MakeRect(l, t, r, t + w), pen.color);
  FillRect(MakeRect(l, b - w, r, b), pen.color);
  FillRect(MakeRect(l, t + w, l + w, b - w), pen.color);
  FillRect(MakeRect(r - w, t + w, r, b - w), pen.color);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const int lastX = right - 1, lastY = bottom - 1;
  if (lastX < left || lastY < top) return;
  EnsureFormat();
  const double cx = (left + lastX) / 2.0, cy = (top + lastY) / 2.0;
  const double rx = (lastX - left) / 2.0, ry = (lastY - top) / 2.0;
  // Half the width of the ellipse on row y, and half its height on column x.
  auto halfWidth = [&](int y) {
    const double t = ry > 0 ? (y - cy) / ry : 0.0;
    return rx * std::sqrt(std::max(0.0, 1.0 - t * t));
  };
  auto halfHeight = [&](int x) {
    const double t = rx > 0 ? (x - cx) / rx : 0.0;
    return ry * std::sqrt(std::max(0.0, 1.0 - t * t));
  };
  auto plot = [&](int64_t x, int64_t y, QRgb px) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    Row(image_, int(y))[x] = px;
  };
  if (brush.style == BrushStyle::Solid) {
    const QRgb px = ToPixel(brush.color);
    for (int y = top; y <= lastY; ++y) {
      const double h = halfWidth(y);
      for (int64_t x = int64_t(std::ceil(cx - h)); x <= int64_t(std::floor(cx + h)); ++x) plot(x, y, px);
    }
  }
  if (pen.style != PenStyle::Clear) {
    // Both the rows and the columns are walked, so the outline has no gaps where it is steep.
    const QRgb px = ToPixel(pen.color);
    for (int y = top; y <= lastY; ++y) {
      const double h = halfWidth(y);
      plot(std::lround(cx - h), y, px);
      plot(std::lround(cx + h), y, px);
    }
    for (int x = left; x <= lastX; ++x) {
      const double h = halfHeight(x);
      plot(x, std::lround(cy - h), px);
      plot(x, std::lround(cy + h), px);
    }
  }
  Report(IntersectRects({left, top, right, bottom}, Bounds()));
}

void Canvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

namespace {

// Cuts the segment to the part inside the box (Liang-Barsky); false when none is inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                 double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double ax = x0, ay = y0;
  x0 = ax + t0 * dx, y0 = ay + t0 * dy;
  x1 = ax + t1 * dx, y1 = ay + t1 * dy;
  return true;
}

// Lines longer than this (and the surface's size) are first cut to the surface; no real
// drawing comes near it.
constexpr int64_t kLongLine = 1 << 16;

}  // namespace

void Canvas::ThinLine(Point from, Point to, bool withEnd) {
  const int64_t dx = std::abs(int64_t(to.x) - from.x), dy = -std::abs(int64_t(to.y) - from.y);
  // Cut once: the cut line is shorter than the surface's width plus height.
  if (std::max(dx, -dy) > kLongLine + Width() + Height()) {
    double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    if (!ClipSegment(x0, y0, x1, y1, -2, -2, Width() + 1, Height() + 1)) return;
    const Point a{int(std::lround(x0)), int(std::lround(y0))}, b{int(std::lround(x1)), int(std::lround(y1))};
    ThinLine(a, b, withEnd || b != to);
    return;
  }
  // Bresenham over every octant; the end point itself is drawn only when asked.
  const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int64_t err = dx + dy;
  int64_t cx = from.x, cy = from.y;
  const Rect bounds = Bounds();
  bool entered = false;
  for (;;) {
    const bool atEnd = cx == to.x && cy == to.y;
    if (atEnd && !withEnd) break;
    const bool inside = cx >= 0 && cy >= 0 && cx < bounds.right && cy < bounds.bottom;
    if (inside) SetPixel(int(cx), int(cy), pen.color);
    else if (entered) break;  // a straight line that has left the surface does not come back
    entered = entered || inside;
    if (atEnd) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
}

void Canvas::LineTo(int x, int y) {
  const Point from = penPos_;
  penPos_ = {x, y};
  if (pen.style == PenStyle::Clear || image_.isNull()) return;
  const Rect box = MakeRect(std::min(from.x, x), std::min(from.y, y), int64_t(std::max(from.x, x)) + 1,
                            int64_t(std::max(from.y, y)) + 1);
  if (pen.width <= 1) {
    if (!IsEmptyRect(IntersectRects(box, Bounds()))) ThinLine(from, {x, y}, false);
    return;
  }
  // A wide pen: round ends, the end point included. The line is cut to the surface widened by
  // the pen first (the painter's raster arithmetic is not made for far-away coordinates).
  const int m = pen.width;
  double x0 = from.x, y0 = from.y, x1 = x, y1 = y;
  if (!ClipSegment(x0, y0, x1, y1, -m - 1.0, -m - 1.0, Width() + m + 1.0, Height() + m + 1.0)) return;
  EnsureFormat();
  {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ToQColor(pen.color), m, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
  }
  Report(IntersectRects(MakeRect(int64_t(std::min(x0, x1)) - m, int64_t(std::min(y0, y1)) - m,
                                 int64_t(std::max(x0, x1)) + m + 1, int64_t(std::max(y0, y1)) + m + 1),
                        Bounds()));
}

void Canvas::TextOut(int x, int y, const std::string& latin1) {
  if (image_.isNull() || latin1.empty()) return;
  const int w = TextWidth(latin1), h = TextHeight(latin1);
  const Rect cell = MakeRect(x, y, int64_t(x) + w, int64_t(y) + h);
  if (IsEmptyRect(IntersectRects(cell, Bounds()))) return;
  if (brush.style == BrushStyle::Solid) FillRect(cell, brush.color);
  EnsureFormat();
  {
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont f = ToQFont(font);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(ToQColor(font.color));
    QFontMetrics fm(f);
    p.drawText(x, y + fm.ascent(), QString::fromLatin1(latin1.c_str(), int(latin1.size())));
  }
  Report(IntersectRects(cell, Bounds()));
}

int Canvas::TextWidth(const std::string& latin1) const {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromLatin1(latin1.c_str(), int(latin1.size())));
}

int Canvas::TextHeight(const std::string&) const { return QFontMetrics(ToQFont(font)).height(); }

}  // namespace platform
