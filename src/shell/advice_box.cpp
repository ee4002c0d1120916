/*
 * Shows a modal notice that the user can switch off for good, one settings key per notice.
 * ShowAdvice checks the key first and builds a box only if the notice is still wanted. It then
 * sets the text and picture, waits for the box to close and stores the tick.
 */
#include "shell/advice_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "core/settings.h"
#include "platform/text.h"
#include "shell/form_pictures.h"

// Both "\r\n" and a lone "\r" give one "\n", so "a\r\nb\rc" becomes three lines without blank ones
// between.
QString BoxText(const std::string& text) {
  std::string s;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      s += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      s += text[i];
    }
  }
  return platform::ToQt(s);
}

TfrmMsgAdvice::TfrmMsgAdvice(QWidget* owner, QWidget* mainWindow) : C_TAdvancedForm(owner), mainWindow_(mainWindow) {
  setObjectName("frmMsgAdvice");
  setWindowTitle("Information");
  SetFixedClientSize(*this, kClientWidth, kClientHeight);

  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName("Notebook1");
  Notebook1->setGeometry(12, 14, 64, 64);
  for (const char* name : {"Color", "640x480"}) {
    auto* page = new QLabel;
    page->setObjectName(name);
    // The count is read before addWidget, so it equals the index this page is about to get: 0,
    // then 1.
    page->setPixmap(QPixmap::fromImage(AdvicePicture(Notebook1->count())));
    Notebook1->addWidget(page);
  }

  lblMessage = new QLabel(this);
  lblMessage->setObjectName("lblMessage");
  lblMessage->setGeometry(92, 14, 314, 112);
  lblMessage->setWordWrap(true);
  lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text keeps Qt from reading a message with tags in it as rich text.
  lblMessage->setTextFormat(Qt::PlainText);

  chkNotDisplay = new QCheckBox("&Don't show this message box again", this);
  chkNotDisplay->setObjectName("chkNotDisplay");
  chkNotDisplay->setGeometry(92, 140, 230, 20);

  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setGeometry(331, 138, 75, 25);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
  FormCreated();
}

void TfrmMsgAdvice::SetMessage(const std::string& text) { lblMessage->setText(BoxText(text)); }

void TfrmMsgAdvice::ShowPage(int page) {
  // A number outside the pages is ignored and leaves the current picture.
  if (page >= 0 && page < Notebook1->count()) Notebook1->setCurrentIndex(page);
}

void TfrmMsgAdvice::FormClose() {
  hide();
  repaint();
  if (mainWindow_) mainWindow_->repaint();
}

void ShowAdvice(const SettingsBuffer& settings, const std::string& text, const std::string& key, int page,
                QWidget* mainWindow) {
  platform::IniFile file = SettingsFile(settings);
  // A key missing from the file reads as "Y", so a new notice is shown.
  if (file.ReadString(ini::ShowMessages, key, "Y") == "N") return;
  TfrmMsgAdvice box(mainWindow, mainWindow);
  box.SetMessage(text);
  box.ShowPage(page);
  box.ShowModal();
  if (box.chkNotDisplay->isChecked()) file.WriteString(ini::ShowMessages, key, "N");
}
