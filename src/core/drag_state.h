#pragma once
// The card size of the table and the height of the dragged item, shared by the drag code and
// the drop rules: the item is a single card when DragStackHeight equals CardHeight.
struct DragState {
  int CardWidth = 71;   // size letter B until the card size is chosen
  int CardHeight = 96;
  int DragStackHeight = 96;
  bool SingleCardDragged() const { return DragStackHeight == CardHeight; }
};
