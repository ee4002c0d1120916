#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/canvas.h"

using platform::Canvas;
using platform::kBlack;
using platform::kWhite;

namespace {

std::vector<std::pair<int, int>> BlackPixels(const Canvas& c) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == kBlack) out.emplace_back(x, y);
  return out;
}

}  // namespace

TEST(CanvasEllipse, OutlineStaysInsideTheBoxWithoutItsRightAndBottomEdges) {
  for (auto [w, h] : {std::pair{20, 20}, std::pair{31, 17}, std::pair{2, 9}, std::pair{1, 1}}) {
    QImage img = platform::NewBitmap(w + 6, h + 6);
    Canvas c(img);
    c.Ellipse(2, 3, 2 + w, 3 + h);
    const auto black = BlackPixels(c);
    ASSERT_FALSE(black.empty()) << w << "x" << h;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    for (auto [x, y] : black) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The box is 2..w+1 by 3..h+2: the outline touches all four sides and goes no further.
    EXPECT_EQ(minX, 2) << w << "x" << h;
    EXPECT_EQ(maxX, 2 + w - 1) << w << "x" << h;
    EXPECT_EQ(minY, 3) << w << "x" << h;
    EXPECT_EQ(maxY, 3 + h - 1) << w << "x" << h;
  }
}

TEST(CanvasEllipse, OutlineIsClosedAndSymmetricAroundAWhiteInterior) {
  QImage img = platform::NewBitmap(40, 40);
  Canvas c(img);
  c.brush.color = platform::RGBColor(0, 200, 0);
  c.Ellipse(0, 0, 39, 39);  // box 0..38: centre 19
  for (int y = 0; y < 39; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < 40; ++x)
      if (c.Pixel(x, y) == kBlack) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0) << "row " << y << " has no outline";
    EXPECT_EQ(first + last, 38) << "row " << y;
  }
  // One 8-connected outline: a flood over the black pixels reaches them all.
  const auto black = BlackPixels(c);
  std::vector<std::pair<int, int>> todo{black.front()}, seen{black.front()};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (c.Pixel(x + dx, y + dy) == kBlack && std::find(seen.begin(), seen.end(), std::pair{x + dx, y + dy}) == seen.end()) {
          seen.emplace_back(x + dx, y + dy);
          todo.emplace_back(x + dx, y + dy);
        }
  }
  EXPECT_EQ(seen.size(), black.size());
  EXPECT_EQ(c.Pixel(19, 19), platform::RGBColor(0, 200, 0));  // the brush inside
  EXPECT_EQ(c.Pixel(1, 1), kWhite);                             // outside stays as it was
  EXPECT_EQ(c.Pixel(39, 19), kWhite);                           // the right edge is not drawn
}

TEST(CanvasEllipse, ClearPenAndClearBrushDrawNothingOutsideTheSurface) {
  QImage img = platform::NewBitmap(10, 10);
  Canvas c(img);
  c.pen.style = platform::PenStyle::Clear;
  c.brush.style = platform::BrushStyle::Clear;
  c.Ellipse(0, 0, 10, 10);
  EXPECT_TRUE(BlackPixels(c).empty());
  c.pen.style = platform::PenStyle::Solid;
  c.Ellipse(-50, -50, 60, 60);  // far larger than the surface: clipped, no fault
  c.Ellipse(5, 5, 5, 5);        // an empty box draws nothing
  SUCCEED();
}
