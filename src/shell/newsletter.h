#pragma once
// The two-step newsletter offer: TfrmNews asks, TfrmNews2 opens a prepared mail to the
// newsletter address, with the place the user got the program from in its subject.
//
//   // From the menu (the switch hidden): ShowNewsletterOffer(host, false);
//   // At the first activation: bool ticked = ShowNewsletterOffer(host, newsFirstDisplay != "Y");
#include <string>

#include "shell/advanced_form.h"
#include "shell/dialog_host.h"

class LinkLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmNews : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 349;
  static constexpr int kClientHeight = 136;
  static constexpr int kHelpContext = 4017;

  explicit TfrmNews(const DialogHost& host);

  void btnSendClick();
  void btnCancelClick() { Close(); }

  QLabel* imgNewsletter = nullptr;
  QLabel* lblDesc1 = nullptr;
  QCheckBox* chkNotDisplay = nullptr;
  QPushButton* btnSend = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  DialogHost host_;
};

class TfrmNews2 : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 439;
  static constexpr int kClientHeight = 158;
  static constexpr int kHelpContext = 4017;
  // How long the hourglass shows after the mail was handed to the desktop.
  static constexpr int kMailWaitMs = 5000;

  TfrmNews2(QWidget* owner, const DialogHost& host);

  void btnOKClick();
  void btnCancelClick() { Close(); }
  void lblWWWClick();

  QLabel* imgNewsletter = nullptr;
  QLabel* lblEmail = nullptr;
  LinkLabel* lblWWW = nullptr;
  QLineEdit* edtWhere = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  DialogHost host_;
};

// The longest place text: the mail link keeps to the link opener's 79 characters ("mailto:",
// the address, "?subject=News (", the place and ")").
int MaxPlaceTextLength(const std::string& newsletterAddress);
// The mail link's target (without "mailto:"): the address, "?subject=" and the subject
// "News (" + the place without trailing blanks + ")", percent-encoded (UTF-8).
std::string NewsletterMailTarget(const std::string& newsletterAddress, const QString& place);

// Shows the offer; the switch "Don't show this message box again" is hidden unless
// showSwitch. Returns whether the switch was ticked.
bool ShowNewsletterOffer(const DialogHost& host, bool showSwitch);
