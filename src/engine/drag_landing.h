#pragma once
// Puts the dragged card's picture down for good at its place, on the window and into BackBuffer.
#include "presentation/drag_sprite.h"

// Also when the sprite stands at that place already: a move by no pixel would draw nothing, and
// the card would then be missing from BackBuffer (and vanish at the next repaint).
inline void LandDragSprite(DrawContext& dc, int x, int y) {
  TMainGame& g = dc.rs.gameObject;
  if (g.Word(mg::DragSpriteX) == x && g.Word(mg::DragSpriteY) == y) g.SetWord(mg::DragSpriteX, x - 1);
  MoveDragSprite(dc, x, y, true, true);
}
