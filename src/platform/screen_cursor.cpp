#include "platform/screen_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/cursors.h"

namespace platform {
namespace {

int g_cursor = crDefault;

QCursor ShapeOf(int cursor) {
  switch (cursor) {
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crArrow: return QCursor(Qt::ArrowCursor);
    default: return CursorFor(cursor);
  }
}

}  // namespace

void SetScreenCursor(int cursor) {
  g_cursor = cursor;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // One override level at most, so an assignment never stacks on another.
  if (cursor == crDefault) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  } else if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(ShapeOf(cursor));
  } else {
    QGuiApplication::setOverrideCursor(ShapeOf(cursor));
  }
}

int GetScreenCursor() { return g_cursor; }

}  // namespace platform
