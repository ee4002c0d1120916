#pragma once
// The splash window: the program's title picture on a white panel with a black band at the
// bottom, shown without blocking while the main window is built.
//
//   auto splash = std::make_unique<TfrmSplashForm>();
//   splash->ShowAndPaint();   // drawn at once, before the message loop runs
//   ...                        // build the main window
//   splash.reset();            // freed before the message loop starts
#include <QImage>

#include "shell/advanced_form.h"

class QLabel;

class TfrmSplashForm : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 393;
  static constexpr int kClientHeight = 309;
  static constexpr int kBandHeight = 22;

  explicit TfrmSplashForm(QWidget* owner = nullptr);

  // Shows the window and paints it at once.
  void ShowAndPaint();

  QLabel* imgMirtello = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
};

// The title picture of the splash window (design data drawn by the program).
QImage SplashTitlePicture(int width, int height);
