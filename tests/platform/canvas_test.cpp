/*
 * Checks, pixel by pixel, what Canvas leaves in a QImage and what WindowSurface and its widget
 * then show of it. Filled and Ramp build pictures of known colours, a test draws on them, and
 * Pixel or Count reads the result back; in a Ramp the colour itself tells which source pixel
 * arrived. Rectangles are half-open, so {2, 2, 4, 4} covers columns and rows 2 and 3. The surface
 * tests draw, then flush, or invalidate and update, and compare the areas reported as shown. Those
 * that install the active surface, which outlives a single test, take it away again at their end.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>

#include "platform/window_surface.h"

using platform::Canvas;
using platform::Rect;
using platform::RGBColor;
using platform::TColor;

namespace {

QImage Filled(int w, int h, TColor c) {
  QImage img = platform::NewBitmap(w, h);
  // The temporary Canvas paints into img itself, so the fill remains after the canvas is gone.
  Canvas(img).FillRect({0, 0, w, h}, c);
  return img;
}

// A picture whose every pixel is distinct: red = x, green = y.
QImage Ramp(int w, int h) {
  // The constant blue of 7 keeps black and white out of the picture, so neither can be mistaken
  // for a copied pixel. The coordinates serve as 8-bit colour channels, so sizes must stay within
  // 256.
  QImage img = platform::NewBitmap(w, h);
  Canvas c(img);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.SetPixel(x, y, RGBColor(x, y, 7));
  return img;
}

int Count(const QImage& img, TColor c) {
  // Canvas takes a non-const picture; the cast is tolerable here because the loop only reads
  // pixels.
  Canvas cv(const_cast<QImage&>(img));
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += cv.Pixel(x, y) == c;
  return n;
}

// Gathers the reported areas into one bounding rectangle and counts the reports, so a test can
// tell "nothing reported" from "an empty area reported".
struct Recorder : platform::DrawListener {
  Rect all;
  int calls = 0;
  void Drawn(const Rect& r) override {
    all = platform::UnionRects(all, r);
    ++calls;
  }
};

// The resize widens 4 to 6 and cuts 3 rows to 2, so one call covers both growing and shrinking.
// New columns come up white, a read outside the picture gives -1, and a negative width makes an
// empty picture.
TEST(Canvas, NewBitmapIsWhiteAndResizeKeepsTopLeft) {
  QImage img = Ramp(4, 3);
  platform::ResizeBitmap(img, 6, 2);
  Canvas c(img);
  EXPECT_EQ(c.Pixel(3, 1), RGBColor(3, 1, 7));
  EXPECT_EQ(c.Pixel(5, 0), platform::kWhite);
  EXPECT_EQ(c.Pixel(6, 0), -1);
  EXPECT_EQ(platform::NewBitmap(-3, 2).width(), 0);
}

TEST(Canvas, BlockCopyIsClippedOnBothSides) {
  // Cases: the target partly off each edge, the source rectangle partly outside the source.
  struct Case {
    Rect src;
    platform::Point dst;
  } cases[] = {{{0, 0, 5, 5}, {-2, -3}}, {{0, 0, 5, 5}, {8, 7}}, {{-2, -1, 4, 4}, {1, 1}}, {{3, 3, 12, 12}, {0, 0}},
               {{0, 0, 5, 5}, {-100, 100}}};
  const QImage src = Ramp(6, 6);
  for (const Case& k : cases) {
    QImage dst = Filled(10, 9, RGBColor(1, 2, 3));
    Canvas c(dst);
    c.CopyFrom(src, k.src, k.dst);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 10; ++x) {
        // Works backwards from the target pixel to the source pixel that should have landed there.
        // For source {-2, -1, 4, 4} at target (1, 1), target (3, 2) maps to source (0, 0), the
        // first pixel that really exists.
        int sx = x - k.dst.x + k.src.left, sy = y - k.dst.y + k.src.top;
        // A pixel changes only if it lies both in the requested rectangle and in the 6x6 source.
        // With {3, 3, 12, 12} that leaves just 3x3 copied pixels; the remaining target must keep
        // its old colour.
        bool inside = x - k.dst.x >= 0 && x - k.dst.x < k.src.Width() && y - k.dst.y >= 0 &&
                      y - k.dst.y < k.src.Height() && sx >= 0 && sy >= 0 && sx < 6 && sy < 6;
        ASSERT_EQ(c.Pixel(x, y), inside ? RGBColor(sx, sy, 7) : RGBColor(1, 2, 3)) << x << "," << y;
      }
  }
}

TEST(Canvas, SelfCopyOverlapping) {
  QImage img = Ramp(8, 8);
  Canvas c(img);
  // Source rows 0..5 go to rows 2..7, so they overlap. Copying in place from the top down would
  // carry row 1 through rows 3 and 5 into row 7; the expected green of 5 there proves that the old
  // row was read.
  c.CopyFrom(img, {0, 0, 8, 6}, {0, 2});  // down by two rows onto itself
  EXPECT_EQ(c.Pixel(3, 7), RGBColor(3, 5, 7));
  EXPECT_EQ(c.Pixel(3, 2), RGBColor(3, 0, 7));
  // Works on the result of the first copy: (0, 7) takes what stood at (2, 7), which by then holds
  // the original pixel (2, 5).
  c.CopyFrom(img, {2, 0, 8, 8}, {0, 0});  // left by two columns
  EXPECT_EQ(c.Pixel(0, 7), RGBColor(2, 5, 7));
}

TEST(Canvas, NullPenRectangleLeavesRightAndBottomEdge) {
  QImage img = Filled(10, 10, platform::kBlack);
  Canvas c(img);
  c.pen.style = platform::PenStyle::Clear;
  c.brush = {RGBColor(0, 255, 0), platform::BrushStyle::Solid};
  c.Rectangle(2, 3, 6, 8);
  // Without a pen the box 2..6 by 3..8 loses one more column and row, leaving columns 2..4 and
  // rows 3..6, hence 3 * 4 pixels.
  EXPECT_EQ(Count(img, RGBColor(0, 255, 0)), 3 * 4);
  EXPECT_EQ(c.Pixel(2, 3), RGBColor(0, 255, 0));
  EXPECT_EQ(c.Pixel(4, 6), RGBColor(0, 255, 0));
  EXPECT_EQ(c.Pixel(5, 6), platform::kBlack);
  EXPECT_EQ(c.Pixel(4, 7), platform::kBlack);
  // Corners given the other way round are the same rectangle.
  const QImage forward = img.copy();
  c.brush.color = RGBColor(0, 0, 255);
  c.Rectangle(6, 8, 2, 3);
  EXPECT_EQ(Count(img, RGBColor(0, 0, 255)), 3 * 4);
  EXPECT_EQ(c.Pixel(2, 3), RGBColor(0, 0, 255));
  c.brush.color = RGBColor(0, 255, 0);
  c.Rectangle(6, 3, 2, 8);
  // Comparing whole pictures also catches a stray pixel that the count and the single probes above
  // would miss.
  EXPECT_EQ(img, forward);
  // With a pen the outline covers the whole rectangle.
  c.pen = {RGBColor(255, 0, 0), platform::PenStyle::Solid, 1};
  c.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(c.Pixel(9, 9), RGBColor(255, 0, 0));
  EXPECT_EQ(c.Pixel(1, 1), RGBColor(0, 255, 0));
}

TEST(Canvas, HatchBrushesPaintOnlyTheirLines) {
  for (auto style : {platform::BrushStyle::BDiagonal, platform::BrushStyle::Cross, platform::BrushStyle::DiagCross}) {
    QImage img = Filled(17, 17, platform::kWhite);
    Canvas c(img);
    c.pen.style = platform::PenStyle::Clear;
    c.brush = {RGBColor(255, 0, 0), style};
    c.Rectangle(0, 0, 17, 17);
    int red = Count(img, RGBColor(255, 0, 0)), white = Count(img, platform::kWhite);
    EXPECT_GT(red, 10);
    EXPECT_GT(white, red);                       // the background shows between the lines
    // With only two colours present, the lines are neither blended at their edges nor laid over
    // some third background colour.
    EXPECT_EQ(red + white, 17 * 17);
    EXPECT_EQ(c.Pixel(16, 5), platform::kWhite);  // the null pen's right edge stays
  }
}

TEST(Canvas, OnePixelLinesLeaveOutTheirEnd) {
  QImage img = Filled(10, 10, platform::kWhite);
  Canvas c(img);
  c.MoveTo(1, 8);
  c.LineTo(8, 8);
  c.LineTo(8, 1);
  // The first line covers columns 1..7 of row 8, the second rows 8..2 of column 8. The corner (8,
  // 8) is left out by the first and drawn as the start of the second, so it is counted once.
  EXPECT_EQ(Count(img, platform::kBlack), 7 + 7);
  EXPECT_EQ(c.Pixel(1, 8), platform::kBlack);
  EXPECT_EQ(c.Pixel(8, 1), platform::kWhite);
  c.MoveTo(-5, -5);  // lines leaving the surface are clipped
  c.LineTo(20, 20);
  EXPECT_EQ(c.Pixel(3, 3), platform::kBlack);
}

TEST(Canvas, TransparentDrawOfASubRectangle) {
  QImage strip = Filled(4, 4, RGBColor(0, 0, 255));
  Canvas(strip).SetPixel(2, 1, RGBColor(9, 9, 9));
  Canvas(strip).SetPixel(0, 0, RGBColor(8, 8, 8));
  QImage dst = Filled(6, 6, platform::kWhite);
  Canvas c(dst);
  // The 3x3 part starting at (1, 1) is placed at (-1, 4), so source (2, 1) lands on (0, 4). Its
  // blue pixels are skipped, which leaves 35 of the 36 target pixels white.
  c.DrawTransparent(strip, {1, 1, 4, 4}, {-1, 4}, RGBColor(0, 0, 255));
  EXPECT_EQ(c.Pixel(0, 4), RGBColor(9, 9, 9));
  EXPECT_EQ(Count(dst, platform::kWhite), 35);  // (8,8,8) lies outside the sub-rectangle
}

TEST(Canvas, InvertTwiceAndDstInvertCopy) {
  QImage img = Ramp(5, 5);
  const QImage before = img.copy();
  Canvas c(img);
  // The rectangle reaches past the 5x5 picture and must be clipped. Each channel becomes 255 minus
  // itself, so (1, 1, 7) turns into (254, 254, 248).
  c.InvertRect({1, 1, 9, 3});
  EXPECT_EQ(c.Pixel(1, 1), RGBColor(254, 254, 248));
  c.copyMode = platform::CopyMode::DstInvert;
  // In this mode the target is inverted and the source colours play no part, so a second inversion
  // of the same area brings back the original picture.
  c.CopyRect({1, 1, 9, 3}, img, {1, 1, 9, 3});
  EXPECT_EQ(img, before);
}

TEST(Canvas, StretchNearestPixel) {
  QImage src = Ramp(2, 2);
  QImage dst = Filled(6, 4, platform::kWhite);
  Canvas c(dst);
  // Each source pixel becomes a block 3 wide and 2 high. Clipping must not shift the scale: target
  // column 0 is stretched column 2, still source column 0, while target column 1 is stretched
  // column 3 and so source column 1.
  c.StretchDraw({-2, 0, 4, 4}, src);  // 2x2 to 6x4, partly off the left
  EXPECT_EQ(c.Pixel(0, 0), RGBColor(0, 0, 7));
  EXPECT_EQ(c.Pixel(1, 3), RGBColor(1, 1, 7));
  EXPECT_EQ(c.Pixel(4, 0), platform::kWhite);
}

TEST(Canvas, StretchFromARectanglePartlyOutsideItsSource) {
  // 4x2 source cells (-2..2) of a 2x2 picture onto 8x2: the left half has no source and stays.
  QImage src = Ramp(2, 2);
  QImage dst = Filled(8, 2, platform::kWhite);
  Canvas c(dst);
  // Each source cell is two target columns wide, so columns 0..3 fall on the cells -2 and -1,
  // which do not exist, and column 4 is the first to show source column 0.
  c.CopyRect({0, 0, 8, 2}, src, {-2, 0, 2, 2});
  for (int x = 0; x < 4; ++x) EXPECT_EQ(c.Pixel(x, 0), platform::kWhite) << x;
  EXPECT_EQ(c.Pixel(4, 0), RGBColor(0, 0, 7));
  EXPECT_EQ(c.Pixel(7, 1), RGBColor(1, 1, 7));
  // Negative sizes draw nothing.
  c.CopyRect({8, 2, 0, 0}, src, {0, 0, 2, 2});
  c.CopyRect({0, 0, 8, 2}, src, {2, 2, 0, 0});
  // The 8 white pixels are the untouched left half, 4 columns by 2 rows; a mirrored or swapped
  // copy from the reversed rectangles would change that number.
  EXPECT_EQ(Count(dst, platform::kWhite), 8);
}

// The first case spans 2,000,000,000 columns, which still fits a 32-bit int while twice that does
// not, so line arithmetic needs wider numbers. Stepping through all those points would also be far
// too slow; the line has to be cut to the surface without moving its path.
TEST(Canvas, LinesFromFarOutsideStillCrossTheSurface) {
  struct Case {
    platform::Point from, to;
    int expected;  // black pixels
  } cases[] = {{{-1000000000, 3}, {1000000000, 3}, 10},  // a whole row
               {{4, -70000}, {4, 70000}, 8},              // a whole column
               {{-100, -100}, {100, 100}, 8},             // the diagonal
               {{-100, 50}, {100, 50}, 0},                // passes below
               {{9, 2}, {9, 2}, 0}};                      // no length
  for (const Case& k : cases) {
    QImage img = Filled(10, 8, platform::kWhite);
    Canvas c(img);
    c.MoveTo(k.from.x, k.from.y);
    c.LineTo(k.to.x, k.to.y);
    EXPECT_EQ(Count(img, platform::kBlack), k.expected) << k.from.x << "," << k.from.y;
    // The pen ends at the requested point, not at the clipped one, even if no pixel was drawn;
    // otherwise a following LineTo would start from the wrong place.
    EXPECT_EQ(c.PenPos(), k.to);
  }
}

TEST(Canvas, PicturesWithAlphaAreDrawnOpaque) {
  QImage src(2, 1, QImage::Format_ARGB32);
  src.setPixel(0, 0, qRgba(10, 20, 30, 0));
  src.setPixel(1, 0, qRgba(40, 50, 60, 255));
  QImage dst = Filled(3, 1, platform::kWhite);
  Canvas c(dst);
  c.Draw(0, 0, src);
  EXPECT_EQ(dst.format(), QImage::Format_RGB32);
  EXPECT_EQ(qAlpha(dst.pixel(0, 0)), 255);
  EXPECT_EQ(c.Pixel(1, 0), RGBColor(40, 50, 60));
  // A canvas over a picture with alpha makes it opaque RGB32 as soon as it draws.
  QImage argb(2, 2, QImage::Format_ARGB32);
  argb.fill(qRgba(1, 2, 3, 0));
  // The temporary canvas converts argb itself, not a copy, so the caller's picture has changed its
  // format afterwards.
  Canvas(argb).SetPixel(0, 0, platform::kBlack);
  EXPECT_EQ(argb.format(), QImage::Format_RGB32);
}

TEST(Canvas, TextIsMeasuredAndDrawnInItsCell) {
  QImage img = Filled(80, 30, RGBColor(0, 96, 0));
  Canvas c(img);
  // Font metrics differ between systems, so sizes are only bounded from below. The text must
  // measure less than 77 pixels, or the probe at 2 + w + 1 falls outside the 80-pixel picture.
  int w = c.TextWidth("Sum = 10"), h = c.TextHeight("Sum = 10");
  EXPECT_GT(w, 10);
  EXPECT_GT(h, 5);
  c.brush = {platform::kWhite, platform::BrushStyle::Solid};
  c.TextOut(2, 2, "Sum = 10");
  EXPECT_GT(Count(img, platform::kBlack), 5);
  EXPECT_EQ(c.Pixel(2 + w + 1, 2), RGBColor(0, 96, 0));
  c.TextOut(75, 28, "clipped at the edge");  // no access outside
}

TEST(Canvas, SystemColoursAreDrawnAsTheirRgb) {
  QImage img = Filled(2, 2, platform::kBlack);
  Canvas c(img);
  c.FillRect({0, 0, 1, 1}, platform::kButtonFace);
  // Pixel yields the resolved RGB value, so the expected side has to be resolved as well instead
  // of being compared with the system colour constant.
  EXPECT_EQ(c.Pixel(0, 0), platform::ColorToRGB(platform::kButtonFace));
}

TEST(WindowSurface, DrawingIsShownAtTheFlushAndInvalidRestoresFromBackBuffer) {
  platform::WindowSurface s;
  s.Resize(20, 10);
  QImage back = Ramp(30, 40);
  s.SetRestoreSource(&back, 5);
  std::vector<Rect> shown;
  s.SetPresenter([&](const Rect& r) { shown.push_back(r); });
  // FlushWindowSurface takes no argument and works on the surface installed here.
  platform::SetActiveWindowSurface(&s);
  Canvas c = s.MakeCanvas();
  c.FillRect({2, 2, 4, 4}, platform::kBlack);
  c.SetPixel(10, 9, platform::kBlack);
  EXPECT_TRUE(shown.empty());
  platform::FlushWindowSurface();
  ASSERT_EQ(shown.size(), 1u);
  // Both drawings are shown in one call with their bounding box: {2, 2, 4, 4} joined with the
  // single pixel {10, 9, 11, 10}.
  EXPECT_EQ(shown[0], (Rect{2, 2, 11, 10}));
  s.Invalidate({0, 0, 3, 3});
  s.Invalidate({100, 100, 200, 200});  // outside: ignored
  s.UpdateNow();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (Rect{0, 0, 3, 3}));
  EXPECT_EQ(c.Pixel(2, 2), RGBColor(2, 7, 7));  // row 2 of the window is row 7 of the buffer
  EXPECT_EQ(c.Pixel(3, 3), platform::kBlack);
  // The surface is a local object, so its pointer must not stay installed after the test returns.
  platform::SetActiveWindowSurface(nullptr);
}

// Two invalid areas are restored each on its own: screen-only drawing between them stays.
TEST(WindowSurface, TwoInvalidAreasKeepWhatLiesBetweenThem) {
  platform::WindowSurface s;
  s.Resize(30, 20);
  QImage back = Ramp(30, 20);
  s.SetRestoreSource(&back);
  Canvas c = s.MakeCanvas();
  c.FillRect({0, 0, 30, 20}, platform::kBlack);
  s.Invalidate({0, 0, 3, 3});
  s.Invalidate({20, 10, 25, 15});
  // InvalidArea gives only the bounding box of both areas. It cannot be used to tell what will be
  // restored: (10, 5) lies inside it and still stays black.
  EXPECT_EQ(s.InvalidArea(), (Rect{0, 0, 25, 15}));
  s.UpdateNow();
  EXPECT_EQ(c.Pixel(2, 2), RGBColor(2, 2, 7));
  EXPECT_EQ(c.Pixel(24, 14), RGBColor(24, 14, 7));
  EXPECT_EQ(c.Pixel(10, 5), platform::kBlack);
  EXPECT_EQ(c.Pixel(3, 3), platform::kBlack);
  EXPECT_EQ(c.Pixel(19, 10), platform::kBlack);
  EXPECT_TRUE(IsEmptyRect(s.InvalidArea()));
}

// The table widget, with its paint events recorded.
class RecordingWidget : public platform::SurfaceWidget {
 public:
  using SurfaceWidget::SurfaceWidget;
  std::vector<QRect> painted;

 protected:
  void paintEvent(QPaintEvent* e) override {
    painted.push_back(e->rect());
    SurfaceWidget::paintEvent(e);
  }
};

TEST(WindowSurface, TheWidgetShowsDrawingAtOnce) {
  platform::WindowSurface s;
  s.Resize(40, 30);
  QImage back = Ramp(40, 30);
  s.SetRestoreSource(&back);
  // The widget is declared after the surface it is built on, so it is destroyed first.
  RecordingWidget w(s);
  w.resize(40, 30);
  w.show();
  QCoreApplication::processEvents();
  // Showing the widget has already caused paint events; they are dropped so that the counts below
  // cover only the drawing under test.
  w.painted.clear();
  platform::SetActiveWindowSurface(&s);
  Canvas c = s.MakeCanvas();
  // Inside a busy loop no event is handled: the flush before each wait repaints at once.
  c.FillRect({5, 6, 9, 8}, RGBColor(255, 0, 0));
  platform::FlushWindowSurface();
  ASSERT_EQ(w.painted.size(), 1u);
  // Rect{5, 6, 9, 8} is 4 wide and 2 high in Qt's position-and-size form. The painted area may be
  // larger, so containment is checked, not equality.
  EXPECT_TRUE(w.painted[0].contains(QRect(5, 6, 4, 2)));
  // Drawing in an ordinary handler is shown as soon as the event loop runs again.
  w.painted.clear();
  c.SetPixel(30, 20, platform::kBlack);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.painted.size(), 1u);
  EXPECT_TRUE(w.painted[0].contains(QPoint(30, 20)));
  // An invalidated area is restored from the back buffer and shown when the handler returns.
  w.painted.clear();
  s.Invalidate({2, 3, 12, 9});
  EXPECT_TRUE(w.painted.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(w.painted.size(), 1u);
  EXPECT_TRUE(w.painted[0].contains(QRect(2, 3, 10, 6)));
  // This pixel was painted red above, so finding the ramp colour shows that the buffer really was
  // copied over it.
  EXPECT_EQ(c.Pixel(5, 6), RGBColor(5, 6, 7));
  s.Invalidate({0, 0, 40, 30});
  s.UpdateNow();
  // Both pictures are brought to one format before they are compared. The grab matches the
  // buffer's 40x30 size only at a device pixel ratio of 1.
  const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, back.convertToFormat(QImage::Format_RGB32));
  platform::SetActiveWindowSurface(nullptr);
}

TEST(WindowSurface, ListenerSeesOnlyClippedAreas) {
  QImage img = Filled(5, 5, platform::kWhite);
  Recorder rec;
  Canvas c(img, &rec);
  c.FillRect({-10, -10, -1, -1}, platform::kBlack);
  c.CopyFrom(img, {0, 0, 5, 5}, {10, 10});
  EXPECT_EQ(rec.calls, 0);
  c.FillRect({-1, 3, 2, 100}, platform::kBlack);
  // The listener gets the part that lies on the 5x5 picture: {-1, 3, 2, 100} is cut to {0, 3, 2,
  // 5}. The two drawings wholly outside caused no report.
  EXPECT_EQ(rec.all, (Rect{0, 3, 2, 5}));
}

}  // namespace
