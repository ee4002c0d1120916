#include "shell/table_widget.h"

#include <QMouseEvent>

#include "shell/main_window.h"

TableWidget::TableWidget(platform::WindowSurface& surface, TfrmMain& window, QWidget* parent)
    : platform::SurfaceWidget(surface, parent), window_(window) {
  setMouseTracking(true);  // moves without a button reach the table too
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  window_.imgSfondoMouseDown(event->button(), event->modifiers(), p.x(), p.y(), false);
}

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  window_.imgSfondoMouseMove(p.x(), p.y());
}

void TableWidget::mouseReleaseEvent(QMouseEvent*) { window_.imgSfondoMouseUp(); }

void TableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Only the left button has a double-click handler; every button's second press is a press.
  if (event->button() == Qt::LeftButton) window_.imgSfondoDblClick();
  const QPoint p = event->position().toPoint();
  window_.imgSfondoMouseDown(event->button(), event->modifiers(), p.x(), p.y(), true);
}
