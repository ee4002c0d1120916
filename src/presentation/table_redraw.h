#pragma once
// BackBuffer, the table's off-screen picture, and the full redraw of the table with the deal
// animation, in which every card flies from a deck picture to its place.
#include "platform/canvas.h"
#include "presentation/draw_context.h"

// Deal-origin kinds.
constexpr int kOriginNone = 0;
constexpr int kOriginStock = 1;
constexpr int kOriginReserve = 2;
constexpr int kOriginDiscard = 3;
constexpr int kOriginFoundation = 4;
constexpr int kOriginWaste = 5;
constexpr int kOriginTableau = 6;

struct DealOrigin {
  int kind = kOriginNone;
  int x = 0, y = 0;
  bool covered = false;  // the deck picture lies on a pile that does not hold the deck
};

// Sizes BackBuffer and TableBackground for the screen (or a larger window) plus 30 pixels.
void SizeTableBuffers(DrawContext& dc);
void CopyBackBufferToScreen(DrawContext& dc);
void RefreshMainWindow(DrawContext& dc);
void DrawStockAndFoundations(DrawContext& dc, platform::Canvas& canvas);
// Where the animated deal throws its cards from.
DealOrigin ChooseDealOrigin(DrawContext& dc);
void DrawTable(DrawContext& dc, platform::Canvas& canvas, bool animate);
