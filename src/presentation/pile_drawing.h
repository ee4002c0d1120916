#pragma once
// Drawing single piles: empty-pile markers, a pile's top card, the thickness edge of stacked
// piles, every card of a fanned column or reserve (optionally flying in from the deal origin),
// and the repair of a pile whose cards were taken away.
#include <string>

#include "platform/canvas.h"
#include "presentation/draw_context.h"

// MarkerKind values.
constexpr int kMarkerStock = 1;
constexpr int kMarkerWaste = 2;
constexpr int kMarkerFoundation = 3;
constexpr int kMarkerReserve = 5;
constexpr int kMarkerTableau = 6;
constexpr int kMarkerDiscard = 7;

// Thickness groups of DrawPileThickness.
constexpr int kThicknessStockGroup = 0;
constexpr int kThicknessFoundations = 5;

void DrawEmptyPileMarker(DrawContext& dc, int kind, int x, int y, int index, platform::Canvas& canvas);
bool DrawRankMarker(DrawContext& dc, int code, int x, int y, platform::Canvas& canvas);
void DrawEmptyColumnMarkers(DrawContext& dc, platform::Canvas& canvas);
// Foundations show a thickness edge, and their cards its grey corner, unless they are fanned
// right or squared top-down.
bool FoundationsHaveThickness(const DrawContext& dc);
// The thickness in pixels of a pile of textLength characters in a group.
int PileThickness(int group, int textLength);
void DrawPileThickness(DrawContext& dc, platform::Canvas& canvas, int group, int index, int textLength, bool force,
                       bool backBuffer);
void DrawPileTop(DrawContext& dc, const std::string& name, int index, platform::Canvas& canvas);
void DrawPileCard(DrawContext& dc, const std::string& prefix, const std::string& text, int kind, int index,
                  int position, int originX, int originY, int pileX, int pileY, bool animate,
                  platform::Canvas& canvas, bool originCovered, bool edge);
// DrawPileCard for every position of the text, the bottom card first, and for the place above
// its top card.
void DrawPileCards(DrawContext& dc, const std::string& prefix, const std::string& text, int kind, int index,
                   int originX, int originY, int pileX, int pileY, bool animate, platform::Canvas& canvas,
                   bool originCovered, bool edge);
void RedrawNamedPile(DrawContext& dc, const std::string& name, int originX, int originY, platform::Canvas& canvas,
                     bool animate);
void RedrawChangedPile(DrawContext& dc, const std::string& newText, const std::string& oldText, int x,
                       const std::string& name, platform::Canvas& canvas);

// Either x lies within the other's width.
bool OverlapsHorizontally(int x1, int x2, int width);
// Copies the rectangle of TableBackground to the same place of the canvas.
void CopyBackgroundArea(DrawContext& dc, platform::Canvas& canvas, const platform::Rect& r);
