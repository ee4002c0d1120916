// Drawing never reads or writes outside a surface: every surface and source here is a view into
// a larger buffer whose frame holds a sentinel colour. A write outside a surface changes the
// frame; a read outside a source brings the sentinel into the target.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/window_surface.h"

using platform::Canvas;
using platform::Rect;
using platform::RGBColor;
using platform::TColor;

namespace {

constexpr int kMargin = 6;
constexpr QRgb kSentinel = 0xFF0DC84Du;  // never drawn by these cases, nor the inverse of anything drawn

// A width x height image over the inside of a buffer with a kMargin frame of kSentinel.
class Framed {
 public:
  Framed(int width, int height, QRgb fill)
      : w_(width), h_(height), stride_(width + 2 * kMargin), buffer_(size_t(stride_ * (height + 2 * kMargin)), kSentinel) {
    image = QImage(reinterpret_cast<uchar*>(&buffer_[size_t(kMargin * stride_ + kMargin)]), width, height,
                   stride_ * int(sizeof(QRgb)), QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = fill == 0 ? qRgb(x * 9 % 256, y * 7 % 256, 60) : fill;
  }
  QRgb& At(int x, int y) { return buffer_[size_t((y + kMargin) * stride_ + x + kMargin)]; }
  // The frame is as it was and no pixel inside came from it.
  void Check(const std::string& what) {
    ASSERT_EQ(image.constBits(), reinterpret_cast<const uchar*>(&At(0, 0))) << what << ": the surface was copied";
    for (int y = -kMargin; y < h_ + kMargin; ++y)
      for (int x = -kMargin; x < w_ + kMargin; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < w_ && y < h_;
        if (inside)
          ASSERT_NE(At(x, y) & 0xFFFFFF, kSentinel & 0xFFFFFF) << what << ": read outside a source at " << x << "," << y;
        else
          ASSERT_EQ(At(x, y), kSentinel) << what << ": written outside at " << x << "," << y;
      }
  }
  QImage image;

 private:
  int w_, h_, stride_;
  std::vector<QRgb> buffer_;
};

// Rectangles partly outside each edge, wholly outside, covering everything, empty, with negative
// sizes and with coordinates far out.
const std::vector<Rect>& Rects() {
  static const std::vector<Rect> r = {
      {-3, 2, 4, 6},    {10, 2, 20, 6},    {2, -4, 6, 3},     {2, 9, 6, 30},     {-5, -5, 30, 30},
      {-9, -9, -2, -2}, {14, 1, 40, 7},    {3, 20, 8, 25},    {5, 5, 5, 9},      {6, 4, 2, 1},
      {9, 9, -4, -4},   {-10000, 3, -9000, 8}, {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2},
      {INT_MAX - 5, 0, INT_MIN + 5, 5},  {0, 0, 12, 10},
  };
  return r;
}

constexpr int kW = 12, kH = 10;

struct Op {
  const char* name;
  std::function<void(Canvas&, const QImage& src, const Rect&)> draw;
};

std::vector<Op> Ops() {
  using platform::BrushStyle;
  using platform::PenStyle;
  return {
      {"FillRect", [](Canvas& c, const QImage&, const Rect& r) { c.FillRect(r, RGBColor(255, 0, 0)); }},
      {"InvertRect", [](Canvas& c, const QImage&, const Rect& r) { c.InvertRect(r); }},
      {"DstInvert", [](Canvas& c, const QImage& s, const Rect& r) {
         c.copyMode = platform::CopyMode::DstInvert;
         c.CopyRect(r, s, r);
       }},
      {"Rectangle null pen", [](Canvas& c, const QImage&, const Rect& r) {
         c.pen.style = PenStyle::Clear;
         c.brush = {RGBColor(0, 0, 255), BrushStyle::Solid};
         c.Rectangle(r);
       }},
      {"Rectangle wide pen", [](Canvas& c, const QImage&, const Rect& r) {
         c.pen = {RGBColor(0, 255, 0), PenStyle::Solid, 3};
         c.brush = {RGBColor(0, 0, 255), BrushStyle::DiagCross};
         c.Rectangle(r);
       }},
      {"hatched brush", [](Canvas& c, const QImage&, const Rect& r) {
         for (auto b : {BrushStyle::Horizontal, BrushStyle::Vertical, BrushStyle::FDiagonal, BrushStyle::BDiagonal,
                        BrushStyle::Cross}) {
           c.brush = {RGBColor(200, 0, 200), b};
           c.FillRectWithBrush(r);
         }
       }},
      {"pixels", [](Canvas& c, const QImage&, const Rect& r) {
         for (int x : {r.left, r.right, r.left - 1, r.right - 1})
           for (int y : {r.top, r.bottom, r.top - 1, r.bottom - 1}) {
             const TColor p = c.Pixel(x, y);
             c.SetPixel(x, y, p == -1 ? RGBColor(0, 0, 0) : p);
           }
       }},
      {"thin lines", [](Canvas& c, const QImage&, const Rect& r) {
         c.MoveTo(r.left, r.top);
         c.LineTo(r.right, r.bottom);
         c.LineTo(r.left, r.bottom);
       }},
      {"wide lines", [](Canvas& c, const QImage&, const Rect& r) {
         c.pen = {RGBColor(255, 255, 0), PenStyle::Solid, 3};
         c.MoveTo(r.left, r.top);
         c.LineTo(r.right, r.bottom);
       }},
      {"block copy to", [](Canvas& c, const QImage& s, const Rect& r) {
         c.CopyFrom(s, {-1, -2, 9, 8}, {r.left, r.top});
       }},
      {"block copy from", [](Canvas& c, const QImage& s, const Rect& r) { c.CopyFrom(s, r, {1, 1}); }},
      {"self copy", [](Canvas& c, const QImage&, const Rect& r) { c.CopyFrom(c.Image(), r, {r.top, r.left}); }},
      {"rectangle copy", [](Canvas& c, const QImage& s, const Rect& r) { c.CopyRect(r, s, {2, -3, 9, 11}); }},
      {"rectangle copy from", [](Canvas& c, const QImage& s, const Rect& r) { c.CopyRect({0, 0, 7, 5}, s, r); }},
      {"stretch", [](Canvas& c, const QImage& s, const Rect& r) { c.StretchDraw(r, s); }},
      {"transparent to", [](Canvas& c, const QImage& s, const Rect& r) {
         c.DrawTransparent(s, {-1, -2, 9, 8}, {r.left, r.top}, RGBColor(9, 7, 60));
       }},
      {"transparent from", [](Canvas& c, const QImage& s, const Rect& r) {
         c.DrawTransparent(s, r, {-2, 3}, RGBColor(9, 7, 60));
       }},
      {"text", [](Canvas& c, const QImage&, const Rect& r) {
         c.brush = {RGBColor(255, 255, 255), platform::BrushStyle::Solid};
         c.TextOut(r.left, r.top, "Wg = 10");
       }},
  };
}

TEST(CanvasClipping, NothingOutsideASurfaceOrSourceIsTouched) {
  for (const Op& op : Ops())
    for (const Rect& r : Rects()) {
      Framed target(kW, kH, qRgb(255, 255, 255));
      Framed source(7, 6, 0);
      Canvas c(target.image);
      op.draw(c, source.image, r);
      const std::string what = std::string(op.name) + " (" + std::to_string(r.left) + "," + std::to_string(r.top) +
                               "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
      target.Check(what);
      source.Check(what + ", source");
    }
}

// The window restores invalid areas from a back buffer that may be smaller than the window or
// scrolled past its end.
TEST(CanvasClipping, RestoringTheWindowReadsOnlyTheBackBuffer) {
  for (int scroll : {0, 4, 9, 50, -3}) {
    Framed back(kW, kH, 0);
    platform::WindowSurface s;
    s.Resize(20, 15);
    s.SetRestoreSource(&back.image, scroll);
    s.Invalidate({-5, -5, 40, 40});
    s.UpdateNow();
    back.Check("scroll " + std::to_string(scroll));
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_NE(s.Image().pixel(x, y) & 0xFFFFFF, kSentinel & 0xFFFFFF) << scroll << ": " << x << "," << y;
  }
}

}  // namespace
