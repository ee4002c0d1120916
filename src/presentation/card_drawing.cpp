#include "presentation/card_drawing.h"

#include <algorithm>
#include <array>

#include "core/cards.h"
#include "core/piles.h"

using platform::Canvas;
using platform::Rect;
using platform::TColor;

namespace {

enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

struct Offset {
  int dx, dy;
};

// The three pixels of a corner group of a w x h rectangle, first the corner pixel itself.
std::array<Offset, 3> Group(Corner c, int w, int h) {
  switch (c) {
    case kTopLeft: return {{{0, 0}, {1, 0}, {0, 1}}};
    case kTopRight: return {{{w - 1, 0}, {w - 2, 0}, {w - 1, 1}}};
    case kBottomLeft: return {{{0, h - 1}, {1, h - 1}, {0, h - 2}}};
    default: return {{{w - 1, h - 1}, {w - 2, h - 1}, {w - 1, h - 2}}};
  }
}

// The scroll position goes onto the target's y when that is BackBuffer, else onto the source's.
void AdjustForScroll(DrawContext& dc, const Canvas& src, Rect& s, const Canvas& dst, Rect& d) {
  if (dc.IsBackBuffer(dst))
    d = dc.BackRect(d);
  else if (dc.IsBackBuffer(src))
    s = dc.BackRect(s);
}

void CopyGroup(Canvas& src, const Rect& s, Canvas& dst, const Rect& d, Corner c, int smallWidth) {
  const auto g = Group(c, d.Width(), d.Height());
  const int n = d.Width() == smallWidth ? 1 : 3;
  for (int i = 0; i < n; ++i) {
    TColor v = src.Pixel(s.left + g[size_t(i)].dx, s.top + g[size_t(i)].dy);
    if (v != -1) dst.SetPixel(d.left + g[size_t(i)].dx, d.top + g[size_t(i)].dy, v);
  }
}

void PaintGroup(Canvas& dst, const Rect& d, Corner c, TColor color, int smallWidth) {
  const auto g = Group(c, d.Width(), d.Height());
  const int n = d.Width() == smallWidth ? 1 : 3;
  for (int i = 0; i < n; ++i) dst.SetPixel(d.left + g[size_t(i)].dx, d.top + g[size_t(i)].dy, color);
}

template <size_t N>
void CopyGroups(DrawContext& dc, Canvas& src, Rect s, Canvas& dst, Rect d, const std::array<Corner, N>& corners,
                int smallWidth) {
  AdjustForScroll(dc, src, s, dst, d);
  for (Corner c : corners) CopyGroup(src, s, dst, d, c, smallWidth);
}

// Groups of one side from the source, the other side's from BackBuffer at the source rectangle.
void CopyFanCorners(DrawContext& dc, Canvas& src, Rect s, Canvas& dst, Rect d, bool leftFromSource, int smallWidth) {
  Canvas back = dc.Back();
  // On BackBuffer as a target the scroll position goes onto the target instead.
  const Rect bs = dc.IsBackBuffer(dst) ? s : dc.BackRect(s);
  AdjustForScroll(dc, src, s, dst, d);
  Canvas& left = leftFromSource ? src : back;
  Canvas& right = leftFromSource ? back : src;
  const Rect& ls = leftFromSource ? s : bs;
  const Rect& rsrc = leftFromSource ? bs : s;
  CopyGroup(left, ls, dst, d, kTopLeft, smallWidth);
  CopyGroup(left, ls, dst, d, kBottomLeft, smallWidth);
  CopyGroup(right, rsrc, dst, d, kTopRight, smallWidth);
  CopyGroup(right, rsrc, dst, d, kBottomRight, smallWidth);
}

}  // namespace

void CopyAllCorners(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d, int smallWidth) {
  CopyGroups(dc, src, s, dst, d, std::array{kTopLeft, kTopRight, kBottomLeft, kBottomRight}, smallWidth);
}

void CopyTopCorners(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d, int smallWidth) {
  CopyGroups(dc, src, s, dst, d, std::array{kTopLeft, kTopRight}, smallWidth);
}

void CopyBottomCorners(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d, int smallWidth) {
  CopyGroups(dc, src, s, dst, d, std::array{kBottomLeft, kBottomRight}, smallWidth);
}

void CopyBottomCornersGreyRight(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d,
                                int smallWidth) {
  CopyGroups(dc, src, s, dst, d, std::array{kBottomLeft}, smallWidth);
  PaintGroup(dst, dc.BackRect(dst, d), kBottomRight, platform::RGBColor(192, 192, 192), smallWidth);
}

void CopyBottomRightCorner(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d,
                           int smallWidth) {
  CopyGroups(dc, src, s, dst, d, std::array{kBottomRight}, smallWidth);
}

void CopyCornersRightFan(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d, int smallWidth) {
  CopyFanCorners(dc, src, s, dst, d, true, smallWidth);
}

void CopyCornersLeftFan(DrawContext& dc, Canvas& src, const Rect& s, Canvas& dst, const Rect& d, int smallWidth) {
  CopyFanCorners(dc, src, s, dst, d, false, smallWidth);
}

void PaintCardCorners(DrawContext& dc, Canvas& canvas, const Rect& r, TColor color, int smallWidth) {
  const Rect d = dc.BackRect(canvas, r);
  for (Corner c : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) PaintGroup(canvas, d, c, color, smallWidth);
}

namespace {

// The corners of a card picture before it is drawn at target on the canvas: the top ones from
// what the canvas shows there, the bottom ones from the empty table (the right one grey on a
// pile's thickness edge).
void TakeTableCorners(DrawContext& dc, Canvas& canvas, const Rect& target, Canvas& picture, bool edge) {
  CopyTopCorners(dc, canvas, target, picture, dc.pics.CardSourceRect);
  Canvas bg = dc.Background();
  if (edge)
    CopyBottomCornersGreyRight(dc, bg, target, picture, dc.pics.CardSourceRect);
  else
    CopyBottomCorners(dc, bg, target, picture, dc.pics.CardSourceRect);
}

}  // namespace

void RaiseMaxDrawnBottom(DrawContext& dc, int y) {
  const int bottom = y + dc.CH() + dc.Scroll();
  if (bottom > dc.Word(mg::MaxDrawnBottom)) dc.rs.gameObject.SetWord(mg::MaxDrawnBottom, bottom);
}

void DrawCardFace(DrawContext& dc, int card, int x, int y, int kind, int index, Canvas& canvas, bool edge) {
  if (card >= 1) {
    QImage& face = dc.pics.CardFaces[size_t(CardImageIndex(card))];
    Canvas faceCanvas(face);
    const Rect cardRect = CardRectAt(dc, x, y);
    const int fanType = dc.Param(gp::TableauFanType);
    if (kind == kPileKindTableau && (fanType == 2 || fanType == 6 || fanType == 10 || dc.Param(gp::SplitColumnFans) != 0)) {
      const int fan = ColumnFanType(dc.rs.gameParams, index);
      if (fan == 2 || fan == 6)
        CopyCornersRightFan(dc, canvas, cardRect, faceCanvas, dc.pics.CardSourceRect);
      else
        CopyCornersLeftFan(dc, canvas, cardRect, faceCanvas, dc.pics.CardSourceRect);
    } else {
      TakeTableCorners(dc, canvas, cardRect, faceCanvas, edge);
    }
    canvas.CopyFrom(face, dc.pics.CardSourceRect, {x, dc.BackY(canvas, y)});
  }
  RaiseMaxDrawnBottom(dc, y);
}

void DrawCardBack(DrawContext& dc, int x, int y, int height, Canvas& canvas, bool edge) {
  if (IsAbsentCoord(x) || IsAbsentCoord(y)) return;
  const Rect target{x, y, x + dc.CW(), y + height};
  Canvas back(dc.pics.DeckBack);
  TakeTableCorners(dc, canvas, target, back, edge);
  canvas.CopyFrom(dc.pics.DeckBack, {0, 0, dc.CW(), height}, {x, dc.BackY(canvas, y)});
  RaiseMaxDrawnBottom(dc, y);
}

void BlitCardBitmap(DrawContext& dc, QImage& bitmap, int x, int y, Canvas& canvas) {
  if (IsAbsentCoord(x) || IsAbsentCoord(y)) return;
  canvas.CopyFrom(bitmap, {0, 0, dc.CW(), dc.CH()}, {x, dc.BackY(canvas, y)});
}

void RestoreCardCorners(DrawContext& dc, Canvas& canvas, int left, int top, int right, int bottom) {
  Canvas bg = dc.Background();
  const Rect r{left, top, right, bottom};
  CopyAllCorners(dc, bg, r, canvas, r);
}

void RestoreCardCornersOnScreen(DrawContext& dc, int left, int top, int right, int bottom) {
  Canvas screen = dc.Screen();
  Canvas back = dc.Back();
  RestoreCardCorners(dc, screen, left, top, right, bottom);
  RestoreCardCorners(dc, back, left, top, right, bottom);
}

void RestoreColumnTopCorners(DrawContext& dc, int column) {
  if (column < 0 || column >= kTableauPileCount) return;
  const std::string name = PileName("Fila", column + 1);
  const TableView v = dc.View();
  const std::string& text = dc.rs.piles.tableauPiles[size_t(column)];
  const int x = PileCardLeftAt(v, name, column, 0);
  const Rect r = CardRectAt(dc, x, ColumnY(dc.rs, column));
  Canvas bg = dc.Background();
  Canvas screen = dc.Screen();
  Canvas back = dc.Back();
  if (text.size() == 3) {
    CopyAllCorners(dc, bg, r, screen, r);
    CopyAllCorners(dc, bg, r, back, r);
    return;
  }
  const int fan = ColumnFanType(dc.rs.gameParams, column);
  if (fan == 2 || fan == 10) return;
  CopyTopCorners(dc, bg, r, screen, r);
  CopyTopCorners(dc, bg, r, back, r);
}

void DrawTallStackShadow(Canvas& c, const Rect& r) {
  const TColor black = platform::kBlack;
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  for (int x = R; x <= R + 6; ++x) {
    const int start = x == R + 6 ? T + 9 : ((x - R) % 2 == 0 ? T + 7 : T + 8);
    for (int y = start; y <= B; y += 2) c.SetPixel(x, y, black);
  }
  for (int y = B; y <= B + 6; ++y) {
    const int start = y == B + 6 ? L + 10 : ((y - B) % 2 == 0 ? L + 8 : L + 9);
    const int end = y <= B + 4 ? R + 6 : R + 4;
    for (int x = start; x <= end; x += 2) c.SetPixel(x, y, black);
  }
  c.SetPixel(R - 1, B - 2, black);
  c.SetPixel(R - 2, B - 1, black);
}

std::string PileName(const char* prefix, int number) {
  std::string n = std::to_string(number);
  return std::string(prefix) + (n.size() < 2 ? "0" + n : n);
}
