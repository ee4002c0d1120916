#pragma once
// The state of the drag sprite besides its pictures (DragImage and DragSpriteRect are in
// TablePictures): the shown part of the image, the dragged height, where the mouse holds it,
// the shadow's offset and the card a right press showed in full.
#include "platform/geometry.h"

struct DragSpriteState {
  platform::Rect DragSourceRect{0, 0, 71, 96};
  // Height of the dragged item: a single card when it equals CardHeight, else a stack.
  int DragStackHeight = 96;
  int GrabOffsetX = 0;
  int GrabOffsetY = 0;
  int ShadowOffset = 0;  // 9 while cards are shadowed, else 0
  int PartialShownX = 0;  // (0, 0): none
  int PartialShownY = 0;
};
