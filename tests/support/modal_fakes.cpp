#include "support/modal_fakes.h"

#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace testing_support {

void SaveShot(QWidget& widget, const std::string& name) {
  const char* folder = std::getenv("MIRTELLO_SHOTS");
  if (!folder || !*folder) return;
  widget.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

}  // namespace testing_support
