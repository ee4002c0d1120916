#pragma once
// The About box: the program's version, the maker's web and mail links and the notice text.
//
//   ShowAboutBox(host, [&] { mnuNewsletterClick(); });
// The command is the main window's Free Newsletter command (the offer opens above the box).
#include <functional>
#include <string>

#include "shell/advanced_form.h"
#include "shell/dialog_host.h"

class LinkLabel;
class QLabel;
class QPlainTextEdit;
class QPushButton;

inline constexpr const char* kVersionText = "Mirtello - Version 5.6 - Nov 26, 2001";
// Shown in place of an address the program has none for.
inline constexpr const char* kNoAddressText = "(not available)";

class TfrmAbout : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 468;
  static constexpr int kClientHeight = 281;
  static constexpr int kHelpContext = 2005;

  TfrmAbout(const DialogHost& host, std::function<void()> newsletterCommand);

  // Every activation repaints the box and plays "About" when SoundsAbout is "Y".
  void FormActivate();
  void lblWebClick();
  void lblMailClick();
  void lblMailMarkClick();
  void lblSupportClick();
  void btnNewsletterClick();

  QLabel* lblVersion = nullptr;
  LinkLabel* lblWeb = nullptr;
  LinkLabel* lblMail = nullptr;
  LinkLabel* lblMailMark = nullptr;
  LinkLabel* lblSupport = nullptr;
  QPlainTextEdit* memLic = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnNewsletter = nullptr;

 protected:
  void FormClose() override;
  bool event(QEvent* event) override;

 private:
  DialogHost host_;
  std::function<void()> newsletterCommand_;
};

void ShowAboutBox(const DialogHost& host, std::function<void()> newsletterCommand);

// The notice text of the About box.
std::string AboutNoticeText();

// Gives a link label its address, or disables it with kNoAddressText when there is none.
void SetLinkAddress(LinkLabel& label, const std::string& address);
// The address a link label holds; empty when it is disabled.
std::string LinkAddress(const LinkLabel& label);
