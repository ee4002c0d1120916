#pragma once
// The screen's cursor table: cursor numbers mapped to pictures with hot spots. A number without
// a picture is the system's arrow.
#include <functional>
#include <optional>

#include <QCursor>
#include <QImage>

#include "platform/geometry.h"

namespace platform {

// One image of a cursor: ARGB32 picture (transparent where its mask says so) and its hot spot.
struct CursorImage {
  QImage image;
  Point hotSpot;
};

void SetCursorShape(int number, const CursorImage& cursor);
// Where a number without a picture yet gets its picture, asked once per number when the cursor
// is first shown (so that a start-up decodes no cursor it does not show). ClearCursorShapes
// removes it too.
using CursorSource = std::function<std::optional<CursorImage>(int number)>;
void SetCursorSource(CursorSource source);
// nullptr when the number has no picture.
const CursorImage* CursorShape(int number);
void ClearCursorShapes();
// The cursor to show for a number: its picture, or the arrow.
QCursor CursorFor(int number);

}  // namespace platform
