#pragma once
// The advice box: a notice with a picture and a switch to suppress it in future. Each notice has
// a key in the settings file's section "Show_Messages"; the value "N" suppresses it.
//
//   ShowAdvice(settings, text, "Screen_Under_256_Colors", 0, mainWindow);
#include <string>

#include "shell/advanced_form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
struct SettingsBuffer;

class TfrmMsgAdvice : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 418;
  static constexpr int kClientHeight = 177;

  // The main window is repainted when the box closes.
  TfrmMsgAdvice(QWidget* owner, QWidget* mainWindow);

  // The message (a carriage return breaks the line) and the picture page: 0 "Color", 1 "640x480".
  void SetMessage(const std::string& text);
  void ShowPage(int page);

  QLabel* lblMessage = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QCheckBox* chkNotDisplay = nullptr;
  QPushButton* btnOK = nullptr;

 protected:
  void FormClose() override;

 private:
  QWidget* mainWindow_;
};

// Shows the advice box unless the key is suppressed; afterwards a ticked "&Don't show this
// message box again" writes "N" under the key. The owner is the main window (nullptr while it is
// not built yet).
void ShowAdvice(const SettingsBuffer& settings, const std::string& text, const std::string& key, int page,
                QWidget* mainWindow = nullptr);

// The text of a box: Latin-1 with carriage returns as line breaks.
QString BoxText(const std::string& text);
