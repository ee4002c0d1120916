#include "platform/canvas.h"

#include <algorithm>

namespace platform {

void Canvas::FillRect(const Rect& r, TColor color) {
  int l = std::max(r.left, 0), t = std::max(r.top, 0);
  int rr = std::min(r.right, image_.width()), b = std::min(r.bottom, image_.height());
  if (l >= rr || t >= b) return;
  TColor rgb = ColorToRGB(color);
  QRgb px = qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  for (int y = t; y < b; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(line + l, line + rr, px);
  }
}

TColor Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return -1;
  QRgb p = image_.pixel(x, y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

void Canvas::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  TColor rgb = ColorToRGB(color);
  image_.setPixel(x, y, qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)));
}

}  // namespace platform
