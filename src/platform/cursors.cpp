#include "platform/cursors.h"

#include <QPixmap>

#include <map>

namespace platform {
namespace {
std::map<int, CursorImage> g_shapes;
std::map<int, bool> g_asked;  // numbers the source was asked for
CursorSource g_source;
}

void SetCursorSource(CursorSource source) {
  g_source = std::move(source);
  g_asked.clear();
}

void SetCursorShape(int number, const CursorImage& cursor) { g_shapes[number] = cursor; }

const CursorImage* CursorShape(int number) {
  auto it = g_shapes.find(number);
  if (it == g_shapes.end() && g_source && !g_asked[number]) {
    g_asked[number] = true;
    if (auto shape = g_source(number)) it = g_shapes.emplace(number, *shape).first;
  }
  return it == g_shapes.end() ? nullptr : &it->second;
}

void ClearCursorShapes() {
  g_shapes.clear();
  g_source = nullptr;
  g_asked.clear();
}

QCursor CursorFor(int number) {
  const CursorImage* shape = CursorShape(number);
  if (!shape || shape->image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(shape->image), shape->hotSpot.x, shape->hotSpot.y);
}

}  // namespace platform
