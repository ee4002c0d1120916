#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace platform {
namespace {
std::optional<ScreenInfo> g_override;
}

ScreenInfo GetScreen() {
  if (g_override) return *g_override;
  ScreenInfo info;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      info.width = s->geometry().width();
      info.height = s->geometry().height();
      info.bitsPerPixel = s->depth();
      info.pixelsPerInch = int(s->logicalDotsPerInch());
    }
  }
  return info;
}

void SetScreenOverride(const ScreenInfo* info) {
  if (info) g_override = *info;
  else g_override.reset();
}

}  // namespace platform
