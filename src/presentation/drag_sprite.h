#pragma once
// The sprite of a dragged or moving card or stack: its picture in DragImage, drawn on the
// window at the current place with an optional shadow. BackBuffer holds the table without the
// sprite; every area the sprite or its shadow leaves is copied back from it.
#include "platform/canvas.h"
#include "presentation/draw_context.h"

void SetDragRects(DrawContext& dc, int left, int top, int right, int bottom);
void BuildDragImage(DrawContext& dc);
// False when the place did not change by a pixel.
bool MoveDragSprite(DrawContext& dc, int x, int y, bool commit, bool repair);
void DrawDragShadow(DrawContext& dc, platform::Canvas& canvas, const platform::Rect& sprite);
void EraseDragShadow(DrawContext& dc);
void SettleDraggedCard(DrawContext& dc);
void RestoreLastHighlightArea(DrawContext& dc);
// The step in pixels of a flight whose leading distance is distance (fast: 90 %).
int CardMoveStep(int distance, bool fast);
// Flies the sprite of card (-1: the deck back) from (x0, y0) to (x1, y1). It always ends on the
// target, however short the flight.
void AnimateCardMove(DrawContext& dc, int card, int x0, int y0, int x1, int y1, bool commit, bool fast, bool landing,
                     bool build);
void LiftCardAndRedraw(DrawContext& dc, int card, bool single);
void RedrawPileOfLiftedCard(DrawContext& dc, int card, bool single);
