#include "platform/cursors.h"

#include <QPixmap>

#include <map>

namespace platform {
namespace {
std::map<int, CursorImage> g_shapes;
}

void SetCursorShape(int number, const CursorImage& cursor) { g_shapes[number] = cursor; }

const CursorImage* CursorShape(int number) {
  auto it = g_shapes.find(number);
  return it == g_shapes.end() ? nullptr : &it->second;
}

void ClearCursorShapes() { g_shapes.clear(); }

QCursor CursorFor(int number) {
  const CursorImage* shape = CursorShape(number);
  if (!shape || shape->image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(shape->image), shape->hotSpot.x, shape->hotSpot.y);
}

}  // namespace platform
