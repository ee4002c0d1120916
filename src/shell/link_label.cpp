/*
 * Turns a left-button release inside an enabled label into the clicked signal, and redraws the
 * link look whenever the label is enabled or disabled.
 */
#include "shell/link_label.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  UpdateLook();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())) {
    emit clicked();
    event->accept();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::changeEvent(QEvent* event) {
  // UpdateLook sets font and palette, which raise change events of their own; reacting to
  // EnabledChange alone keeps it from calling itself.
  if (event->type() == QEvent::EnabledChange) UpdateLook();
  QLabel::changeEvent(event);
}

void LinkLabel::UpdateLook() {
  QFont f = font();
  f.setUnderline(isEnabled());
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
  p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
  setPalette(p);
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
