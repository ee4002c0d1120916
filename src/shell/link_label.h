#pragma once
// A label whose caption is an address: blue, underlined, with the hand cursor, and a click
// signal. Disabled, it is plain text with the arrow cursor (an address the program has none for).
#include <QLabel>

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateLook();
};
