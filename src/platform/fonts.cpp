#include "platform/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "platform/text.h"

namespace platform {

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> out;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
  for (const QString& family : QFontDatabase::families())
    if (auto name = FromQt(family)) out.push_back(*name);
  return out;
}

}  // namespace platform
