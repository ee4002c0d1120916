#pragma once
// A drawing surface over a QImage with the drawing state and operations of a window canvas:
// block copies, pixels, inversion, rectangles with pens and (also hatched) brushes, lines, text,
// transparent and stretched drawing. Every access is clipped to the surface (and, for copies,
// to the source): nothing outside an image is ever read or written.
//
// Images are 32-bit RGB (QImage::Format_RGB32); an image of another format is converted when
// it is drawn on, and a source of another format (alpha, palette) is drawn as opaque RGB.
#include <string>
#include <vector>

#include <QImage>

#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };
enum class CopyMode { SrcCopy, DstInvert };

constexpr TColor kBlack = RGBColor(0, 0, 0);
constexpr TColor kWhite = RGBColor(255, 255, 255);

struct Pen {
  TColor color = kBlack;
  PenStyle style = PenStyle::Solid;
  int width = 1;
  bool operator==(const Pen&) const = default;
};

struct Brush {
  TColor color = kWhite;
  BrushStyle style = BrushStyle::Solid;
  bool operator==(const Brush&) const = default;
};

// Fonts by family and point size (at 96 pixels per inch); a family that is not installed falls
// back to the desktop's sans-serif face.
struct Font {
  std::string name = "MS Sans Serif";
  int points = 8;
  TColor color = kBlack;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

// Told of every area a canvas changed (a window surface repaints it).
class DrawListener {
 public:
  virtual ~DrawListener() = default;
  virtual void Drawn(const Rect& area) = 0;
};

// Collects the areas drawn on a canvas as a few rectangles: an area merges with one it meets
// when their bounding box is no larger than the two apart (a fanned column becomes one
// rectangle). Past a few dozen rectangles the list gives up and counts everything as drawn.
class DrawnAreas final : public DrawListener {
 public:
  void Drawn(const Rect& area) override;
  void Clear() {
    rects_.clear();
    everything_ = false;
  }
  bool Everything() const { return everything_; }
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
  bool everything_ = false;
};

class Canvas {
 public:
  explicit Canvas(QImage& image, DrawListener* listener = nullptr);
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  Rect Bounds() const { return {0, 0, image_.width(), image_.height()}; }

  // Drawing state, as a window canvas keeps it.
  Pen pen;
  Brush brush;
  Font font;
  CopyMode copyMode = CopyMode::SrcCopy;

  // Fills left..right-1 by top..bottom-1 with a solid colour.
  void FillRect(const Rect& r, TColor color);
  // Fills the whole rectangle with the brush (nothing for a clear brush; hatches are drawn
  // on a transparent background).
  void FillRectWithBrush(const Rect& r);
  TColor Pixel(int x, int y) const;  // -1 outside the surface
  void SetPixel(int x, int y, TColor color);

  // Plain block copy: the source rectangle of src to dst. Pixels whose source lies outside
  // src leave the target as it is. The source may be this canvas's own image.
  void CopyFrom(const QImage& src, const Rect& srcRect, Point dst);
  // The same from another canvas's image.
  void CopyFrom(const Canvas& src, const Rect& srcRect, Point dst) { CopyFrom(src.Image(), srcRect, dst); }
  // Copy with the copy mode: SrcCopy copies (stretching when the sizes differ), DstInvert
  // inverts the target rectangle and reads nothing.
  void CopyRect(const Rect& dst, const QImage& src, const Rect& srcRect);
  // The whole picture at (x, y), opaque.
  void Draw(int x, int y, const QImage& src);
  // The whole picture scaled into the rectangle (nearest pixel).
  void StretchDraw(const Rect& dst, const QImage& src);
  // Copies the source rectangle but leaves out every pixel of the key colour.
  void DrawTransparent(const QImage& src, const Rect& srcRect, Point dst, TColor key);
  // The whole picture with its transparent colour.
  void DrawTransparent(int x, int y, const QImage& src, TColor key) {
    DrawTransparent(src, {0, 0, src.width(), src.height()}, {x, y}, key);
  }
  // Every pixel of left..right-1 by top..bottom-1 inverted.
  void InvertRect(const Rect& r);

  // A rectangle with the pen's outline and the brush's interior. With a clear pen only the
  // interior left..right-2 by top..bottom-2 is filled (the outline's place stays as it is).
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  // An ellipse in the box left..right-1 by top..bottom-1: a 1-pixel outline with the pen (none
  // with a clear pen) around an interior filled with the brush.
  void Ellipse(int left, int top, int right, int bottom);
  // Lines with the pen from the current point; a 1-pixel line leaves out its end point, a
  // wider one has round ends and includes it. Lines reaching far outside are cut to the surface.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  Point PenPos() const { return penPos_; }

  // Text in the font at (x, y), its cell filled with the brush when that is solid.
  void TextOut(int x, int y, const std::string& latin1);
  int TextWidth(const std::string& latin1) const;
  int TextHeight(const std::string& latin1) const;

 private:
  void EnsureFormat();
  void Report(const Rect& r);
  void HatchRect(const Rect& clipped, BrushStyle style, TColor color);
  void ThinLine(Point from, Point to, bool withEnd);

  QImage& image_;
  DrawListener* listener_;
  Point penPos_;
};

// The clipped intersection of two rectangles (empty when they do not meet).
Rect IntersectRects(const Rect& a, const Rect& b);
bool IsEmptyRect(const Rect& r);
Rect UnionRects(const Rect& a, const Rect& b);  // an empty rectangle adds nothing

// A new image of that size, filled white (the platform's new bitmap); sizes below 0 are 0.
QImage NewBitmap(int width, int height);
// Sets the size, keeping the old content at the top left and filling any new area white.
void ResizeBitmap(QImage& image, int width, int height);

}  // namespace platform
