#pragma once
// A drawing surface over a QImage; every access is clipped to the surface.
#include <QImage>

#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

class Canvas {
 public:
  explicit Canvas(QImage& image) : image_(image) {}
  QImage& Image() { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Fills left..right-1 by top..bottom-1 with a solid colour.
  void FillRect(const Rect& r, TColor color);
  TColor Pixel(int x, int y) const;  // -1 outside the surface
  void SetPixel(int x, int y, TColor color);

 private:
  QImage& image_;
};

}  // namespace platform
