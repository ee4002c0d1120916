#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace platform {
namespace {

bool Is32Bit(const QImage& img) {
  switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return true;
    default:
      return false;
  }
}

// The source as 32-bit pixels; tmp holds a converted copy when needed.
const QImage& As32(const QImage& src, QImage& tmp) {
  if (Is32Bit(src) || src.isNull()) return src;
  tmp = src.convertToFormat(QImage::Format_RGB32);
  return tmp;
}

QRgb ToPixel(TColor c) {
  TColor rgb = ColorToRGB(c);
  return qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

const QRgb* Row(const QImage& img, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y)); }
QRgb* Row(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }

// The offsets i in [0, n) for which both start + i lies in [0, srcLimit) and to + i in [0, dstLimit).
void ClipSpan(int start, int n, int srcLimit, int to, int dstLimit, int& first, int& last) {
  first = std::max({0, -start, -to});
  last = std::min({n, srcLimit - start, dstLimit - to});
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

Rect IntersectRects(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return r;
}

bool IsEmptyRect(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

Rect UnionRects(const Rect& a, const Rect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

QImage NewBitmap(int width, int height) {
  QImage img(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

void ResizeBitmap(QImage& image, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (image.width() == width && image.height() == height && Is32Bit(image)) return;
  QImage next = NewBitmap(width, height);
  if (!image.isNull()) {
    Canvas c(next);
    c.CopyFrom(image, {0, 0, image.width(), image.height()}, {0, 0});
  }
  image = std::move(next);
}

Canvas::Canvas(QImage& image, DrawListener* listener) : image_(image), listener_(listener) {}

void Canvas::EnsureFormat() {
  if (!image_.isNull() && !Is32Bit(image_)) image_ = image_.convertToFormat(QImage::Format_RGB32);
}

void Canvas::Report(const Rect& r) {
  if (listener_ && !IsEmptyRect(r)) listener_->Drawn(r);
}

void Canvas::FillRect(const Rect& r, TColor color) {
  Rect c = IntersectRects(r, Bounds());
  if (IsEmptyRect(c)) return;
  EnsureFormat();
  QRgb px = ToPixel(color);
  for (int y = c.top; y < c.bottom; ++y) std::fill(Row(image_, y) + c.left, Row(image_, y) + c.right, px);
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
  QRgb p = image_.pixel(x, y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

void Canvas::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  EnsureFormat();
  Row(image_, y)[x] = ToPixel(color);
  Report({x, y, x + 1, y + 1});
}

void Canvas::CopyFrom(const QImage& source, const Rect& srcRect, Point dst) {
  if (source.isNull() || image_.isNull()) return;
  int x0, x1, y0, y1;
  ClipSpan(srcRect.left, srcRect.Width(), source.width(), dst.x, image_.width(), x0, x1);
  ClipSpan(srcRect.top, srcRect.Height(), source.height(), dst.y, image_.height(), y0, y1);
  if (x0 >= x1 || y0 >= y1) return;
  EnsureFormat();
  image_.bits();  // detach before the source rows are taken (the source may be this image)
  QImage tmp;
  const QImage& src = As32(source, tmp);
  const size_t bytes = size_t(x1 - x0) * sizeof(QRgb);
  // Rows in the order that keeps an overlapping copy within one image correct.
  const bool upward = &src == &image_ && dst.y > srcRect.top;
  for (int k = 0; k < y1 - y0; ++k) {
    int i = upward ? y1 - 1 - k : y0 + k;
    std::memmove(Row(image_, dst.y + i) + dst.x + x0, Row(src, srcRect.top + i) + srcRect.left + x0, bytes);
  }
  Report({dst.x + x0, dst.y + y0, dst.x + x1, dst.y + y1});
}

void Canvas::CopyRect(const Rect& dst, const QImage& source, const Rect& srcRect) {
  if (copyMode == CopyMode::DstInvert) {
    InvertRect(dst);
    return;
  }
  if (dst.Width() == srcRect.Width() && dst.Height() == srcRect.Height()) {
    CopyFrom(source, srcRect, {dst.left, dst.top});
    return;
  }
  if (source.isNull() || dst.Width() <= 0 || dst.Height() <= 0 || srcRect.Width() <= 0 || srcRect.Height() <= 0)
    return;
  Rect c = IntersectRects(dst, Bounds());
  if (IsEmptyRect(c)) return;
  EnsureFormat();
  QImage tmp;
  const QImage& src = &source == &image_ ? (tmp = image_.copy()) : As32(source, tmp);
  const int64_t dw = dst.Width(), dh = dst.Height(), sw = srcRect.Width(), sh = srcRect.Height();
  for (int y = c.top; y < c.bottom; ++y) {
    int sy = srcRect.top + int(int64_t(y - dst.top) * sh / dh);
    if (sy < 0 || sy >= src.height()) continue;
    const QRgb* in = Row(src, sy);
    QRgb* out = Row(image_, y);
    for (int x = c.left; x < c.right; ++x) {
      int sx = srcRect.left + int(int64_t(x - dst.left) * sw / dw);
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
  if (source.isNull() || image_.isNull()) return;
  int x0, x1, y0, y1;
  ClipSpan(srcRect.left, srcRect.Width(), source.width(), dst.x, image_.width(), x0, x1);
  ClipSpan(srcRect.top, srcRect.Height(), source.height(), dst.y, image_.height(), y0, y1);
  if (x0 >= x1 || y0 >= y1) return;
  EnsureFormat();
  image_.bits();
  QImage tmp;
  const QImage& src = &source == &image_ ? (tmp = image_.copy()) : As32(source, tmp);
  const QRgb k = ToPixel(key) & 0xFFFFFF;
  for (int i = y0; i < y1; ++i) {
    const QRgb* in = Row(src, srcRect.top + i) + srcRect.left;
    QRgb* out = Row(image_, dst.y + i) + dst.x;
    for (int j = x0; j < x1; ++j)
      if ((in[j] & 0xFFFFFF) != k) out[j] = in[j] | 0xFF000000u;
  }
  Report({dst.x + x0, dst.y + y0, dst.x + x1, dst.y + y1});
}

void Canvas::InvertRect(const Rect& r) {
  Rect c = IntersectRects(r, Bounds());
  if (IsEmptyRect(c)) return;
  EnsureFormat();
  for (int y = c.top; y < c.bottom; ++y) {
    QRgb* line = Row(image_, y);
    for (int x = c.left; x < c.right; ++x) line[x] ^= 0x00FFFFFFu;
  }
  Report(c);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (pen.style == PenStyle::Clear) {
    FillRectWithBrush({left, top, right - 1, bottom - 1});
    return;
  }
  const int w = std::max(pen.width, 1);
  FillRectWithBrush({left + w, top + w, right - w, bottom - w});
  FillRect({left, top, right, top + w}, pen.color);
  FillRect({left, bottom - w, right, bottom}, pen.color);
  FillRect({left, top + w, left + w, bottom - w}, pen.color);
  FillRect({right - w, top + w, right, bottom - w}, pen.color);
}

void Canvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void Canvas::LineTo(int x, int y) {
  const Point from = penPos_;
  penPos_ = {x, y};
  if (pen.style == PenStyle::Clear || image_.isNull()) return;
  if (pen.width > 1) {
    EnsureFormat();
    {
      QPainter p(&image_);
      p.setRenderHint(QPainter::Antialiasing, false);
      QPen qp(ToQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(qp);
      p.drawLine(from.x, from.y, x, y);
    }
    const int m = pen.width;
    Report(IntersectRects({std::min(from.x, x) - m, std::min(from.y, y) - m, std::max(from.x, x) + m + 1,
                           std::max(from.y, y) + m + 1},
                          Bounds()));
    return;
  }
  // Bresenham; the end point itself is not drawn.
  int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
  int sx = from.x < x ? 1 : -1, sy = from.y < y ? 1 : -1;
  int err = dx + dy;
  int cx = from.x, cy = from.y;
  while (cx != x || cy != y) {
    SetPixel(cx, cy, pen.color);
    int e2 = 2 * err;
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

void Canvas::TextOut(int x, int y, const std::string& latin1) {
  if (image_.isNull() || latin1.empty()) return;
  const int w = TextWidth(latin1), h = TextHeight(latin1);
  if (brush.style == BrushStyle::Solid) FillRect({x, y, x + w, y + h}, brush.color);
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
  Report(IntersectRects({x, y, x + w, y + h}, Bounds()));
}

int Canvas::TextWidth(const std::string& latin1) const {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromLatin1(latin1.c_str(), int(latin1.size())));
}

int Canvas::TextHeight(const std::string&) const { return QFontMetrics(ToQFont(font)).height(); }

}  // namespace platform
