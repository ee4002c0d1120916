#include "shell/about_box.h"

#include <QEvent>
#include <optional>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/resources.h"
#include "core/run_state.h"
#include "platform/busy_cursor.h"
#include "platform/text.h"
#include "presentation/draw_context.h"
#include "presentation/table_marks.h"
#include "shell/addresses.h"
#include "shell/advice_box.h"
#include "shell/form_pictures.h"
#include "shell/link_label.h"
#include "shell/placeholders.h"

std::string AboutNoticeText() {
  return "Mirtello, a collection of patience games.\r\r"
         "The card faces are rendered from free SVG card decks: KDE Standard (Copyright 1997 John "
         "Fitzgibbon and others), Nicu White and Nicu Ornamental (Copyright 1996-2013 The K Desktop "
         "Environment project), under the GNU General Public License, version 2 or later.\r\r"
         "This program comes with ABSOLUTELY NO WARRANTY.";
}

void SetLinkAddress(LinkLabel& label, const std::string& address) {
  label.setEnabled(!address.empty());
  label.setText(platform::ToQt(address.empty() ? kNoAddressText : address));
}

std::string LinkAddress(const LinkLabel& label) {
  if (!label.isEnabled()) return {};
  return platform::FromQt(label.text()).value_or("");
}

namespace {

QLabel* Caption(QWidget* parent, const char* text, int y) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(124, y, 120, 16);
  return l;
}

LinkLabel* Link(QWidget* parent, const char* name, int y) {
  auto* l = new LinkLabel(parent);
  l->setObjectName(name);
  l->setGeometry(248, y, 208, 16);
  return l;
}

}  // namespace

TfrmAbout::TfrmAbout(const DialogHost& host, std::function<void()> newsletterCommand)
    : C_TAdvancedForm(host.mainWindow), host_(host), newsletterCommand_(std::move(newsletterCommand)) {
  setObjectName("frmAbout");
  setWindowTitle(platform::ToQt(ReplacePlaceholders("About [Program]")));
  SetHelpContext(kHelpContext);
  SetFixedClientSize(*this, kClientWidth, kClientHeight);

  auto* picture = new QLabel(this);
  picture->setObjectName("imgAbout");
  picture->setGeometry(12, 12, 96, 80);
  picture->setPixmap(QPixmap::fromImage(AboutPicture()));

  lblVersion = new QLabel(kVersionText, this);
  lblVersion->setObjectName("lblVersion");
  lblVersion->setGeometry(124, 14, 332, 18);
  QFont bold = lblVersion->font();
  bold.setBold(true);
  lblVersion->setFont(bold);

  Caption(this, "Web site:", 42);
  Caption(this, "General information:", 60);
  Caption(this, "Sales/marketing:", 78);
  Caption(this, "Technical information:", 96);
  lblWeb = Link(this, "lblWeb", 42);
  lblMail = Link(this, "lblMail", 60);
  lblMailMark = Link(this, "lblMailMark", 78);
  lblSupport = Link(this, "lblSupport", 96);
  const MakerAddresses& a = Addresses();
  SetLinkAddress(*lblWeb, a.HomePageAddress);
  SetLinkAddress(*lblMail, a.InfoMailAddress);
  SetLinkAddress(*lblMailMark, a.SalesMailAddress);
  SetLinkAddress(*lblSupport, a.SupportMailAddress);
  connect(lblWeb, &LinkLabel::clicked, this, &TfrmAbout::lblWebClick);
  connect(lblMail, &LinkLabel::clicked, this, &TfrmAbout::lblMailClick);
  connect(lblMailMark, &LinkLabel::clicked, this, &TfrmAbout::lblMailMarkClick);
  connect(lblSupport, &LinkLabel::clicked, this, &TfrmAbout::lblSupportClick);

  memLic = new QPlainTextEdit(this);
  memLic->setObjectName("memLic");
  memLic->setGeometry(12, 124, 444, 108);
  memLic->setReadOnly(true);
  memLic->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memLic->setPlainText(BoxText(AboutNoticeText()));

  btnNewsletter = new QPushButton("Free Newsletter...", this);
  btnNewsletter->setObjectName("btnNewsletter");
  btnNewsletter->setGeometry(12, 244, 120, 25);
  btnNewsletter->setAutoDefault(false);
  btnNewsletter->setEnabled(bool(newsletterCommand_));
  connect(btnNewsletter, &QPushButton::clicked, this, &TfrmAbout::btnNewsletterClick);

  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setGeometry(381, 244, 75, 25);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, [this] { Close(); });
  FormCreated();
}

bool TfrmAbout::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return C_TAdvancedForm::event(event);
}

void TfrmAbout::FormActivate() {
  repaint();
  if (host_.rs)
    PlayEventSound(host_.rs->settings, host_.rs->state, "About", ReadSetting(host_.rs->settings, sb::SoundsAbout) == "Y");
}

// A failed open is ignored: the desktop has said what went wrong, if anything.
void TfrmAbout::lblWebClick() {
  if (std::string a = LinkAddress(*lblWeb); !a.empty()) OpenLink("HTTP", a);
}
void TfrmAbout::lblMailClick() {
  if (std::string a = LinkAddress(*lblMail); !a.empty()) OpenLink("EMAIL", a);
}
void TfrmAbout::lblMailMarkClick() {
  if (std::string a = LinkAddress(*lblMailMark); !a.empty()) OpenLink("EMAIL", a);
}
void TfrmAbout::lblSupportClick() {
  if (std::string a = LinkAddress(*lblSupport); !a.empty()) OpenLink("EMAIL", a);
}

void TfrmAbout::btnNewsletterClick() {
  if (newsletterCommand_) newsletterCommand_();
}

void TfrmAbout::FormClose() {
  hide();
  repaint();
  host_.RepaintMainWindow();
  if (host_.dc) {
    platform::Canvas back = host_.dc->Back();
    RedrawSelectedCards(*host_.dc, back, false);
    platform::Canvas screen = host_.dc->Screen();
    RedrawSelectedCards(*host_.dc, screen, true);
  }
}

void ShowAboutBox(const DialogHost& host, std::function<void()> newsletterCommand) {
  std::optional<platform::BusyCursor> busy(std::in_place);
  TfrmAbout about(host, std::move(newsletterCommand));
  busy.reset();
  about.ShowModal();
}
