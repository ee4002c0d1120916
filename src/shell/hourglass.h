#pragma once
// The hourglass for the life of the object (the application's override cursor); the previous
// cursor comes back with its end.
#include <QCursor>
#include <QGuiApplication>

class Hourglass {
 public:
  Hourglass() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};
