#include "shell/newsletter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "core/helpers.h"
#include "core/resources.h"
#include "platform/busy_cursor.h"
#include "platform/text.h"
#include "shell/about_box.h"
#include "shell/addresses.h"
#include "shell/form_pictures.h"
#include "shell/link_label.h"
#include "shell/placeholders.h"

namespace {

constexpr int kLinkLimit = 79;
// "mailto:", "?subject=News", " (" and ")".
constexpr int kFixedLinkParts = 23;

QLabel* Text(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 16);
  return l;
}

QLabel* Picture(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName("imgNewsletter");
  l->setGeometry(8, 8, 52, 52);
  l->setPixmap(QPixmap::fromImage(NewsletterPicture()));
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 25);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

int MaxPlaceTextLength(const std::string& newsletterAddress) {
  return std::max(0, kLinkLimit - kFixedLinkParts - int(newsletterAddress.size()));
}

std::string NewsletterMailTarget(const std::string& newsletterAddress, const QString& place) {
  QString trimmed = place;
  while (trimmed.endsWith(' ')) trimmed.chop(1);
  const QByteArray subject = ("News (" + trimmed + ")").toUtf8();
  return newsletterAddress + "?subject=" + LinkText(subject.toStdString());
}

// ---- TfrmNews ----

TfrmNews::TfrmNews(const DialogHost& host) : C_TAdvancedForm(host.mainWindow), host_(host) {
  setObjectName("frmNews");
  setWindowTitle("Newsletter");
  SetHelpContext(kHelpContext);
  SetFixedClientSize(*this, kClientWidth, kClientHeight);
  imgNewsletter = Picture(this);

  lblDesc1 = new QLabel(this);
  lblDesc1->setObjectName("lblDesc1");
  lblDesc1->setGeometry(76, 12, 261, 58);
  lblDesc1->setWordWrap(true);
  lblDesc1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDesc1->setText(platform::ToQt(
      ReplacePlaceholders("If you'd like to be informed of [Program] updates and new releases via E-Mail, please "
                          "sign up for the Trivanto Newsletter.")));

  chkNotDisplay = new QCheckBox("Don't show this message box again", this);
  chkNotDisplay->setObjectName("chkNotDisplay");
  chkNotDisplay->setGeometry(76, 74, 261, 20);

  btnSend = Button(this, "btnSend", "OK", 182, 102, 75);
  btnSend->setDefault(true);
  btnCancel = Button(this, "btnCancel", "Cancel", 262, 102, 75);
  connect(btnSend, &QPushButton::clicked, this, &TfrmNews::btnSendClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmNews::btnCancelClick);
  FormCreated();
}

void TfrmNews::btnSendClick() {
  hide();
  repaint();
  host_.RepaintMainWindow();
  {
    TfrmNews2 mail(this, host_);
    mail.imgNewsletter->setPixmap(imgNewsletter->pixmap());
    mail.ShowModal();
  }
  Close();
}

// ---- TfrmNews2 ----

TfrmNews2::TfrmNews2(QWidget* owner, const DialogHost& host) : C_TAdvancedForm(owner), host_(host) {
  setObjectName("frmNews2");
  setWindowTitle("Newsletter");
  SetHelpContext(kHelpContext);
  SetFixedClientSize(*this, kClientWidth, kClientHeight);
  imgNewsletter = Picture(this);

  const MakerAddresses& a = Addresses();
  Text(this, "Please send an E-Mail containing your E-Mail address at", 66, 8, 367);
  lblEmail = Text(this, platform::ToQt(a.NewsletterMailAddress.empty() ? kNoAddressText : a.NewsletterMailAddress),
                  66, 24, 367);
  lblEmail->setObjectName("lblEmail");
  lblEmail->setEnabled(!a.NewsletterMailAddress.empty());
  QFont bold = lblEmail->font();
  bold.setBold(true);
  lblEmail->setFont(bold);
  Text(this, "and make sure the word \"News\" shows up in \"Subject\". Thank you.", 66, 40, 367);
  // Below the picture, where the lines have the whole width.
  Text(this, "You can also sign up for Trivanto NewsLetter linking at this Web page: ", 8, 62, 425);
  lblWWW = new LinkLabel(this);
  lblWWW->setObjectName("lblWWW");
  lblWWW->setGeometry(8, 78, 425, 16);
  SetLinkAddress(*lblWWW, a.NewsletterPageAddress);
  connect(lblWWW, &LinkLabel::clicked, this, &TfrmNews2::lblWWWClick);

  Text(this, "Downloaded from:", 8, 102, 104);
  edtWhere = new QLineEdit(this);
  edtWhere->setObjectName("edtWhere");
  edtWhere->setGeometry(114, 99, 317, 21);
  edtWhere->setMaxLength(std::max(1, MaxPlaceTextLength(a.NewsletterMailAddress)));
  edtWhere->setEnabled(!a.NewsletterMailAddress.empty());

  btnOK = Button(this, "btnOK", "Send E-Mail", 266, 127, 85);
  btnOK->setDefault(true);
  btnOK->setEnabled(!a.NewsletterMailAddress.empty());
  btnCancel = Button(this, "btnCancel", "Cancel", 356, 127, 75);
  connect(btnOK, &QPushButton::clicked, this, &TfrmNews2::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmNews2::btnCancelClick);
  FormCreated();
}

void TfrmNews2::btnOKClick() {
  const std::string& address = Addresses().NewsletterMailAddress;
  if (address.empty()) return;
  const QString place = edtWhere->text();
  if (place.size() <= 2) {
    ShowInfoMessage("Please enter at least 3 characters.");
    edtWhere->setFocus();
    return;
  }
  if (place.size() > MaxPlaceTextLength(address)) {
    ShowInfoMessage("Please enter at most " + std::to_string(MaxPlaceTextLength(address)) + " characters.");
    edtWhere->setFocus();
    return;
  }
  hide();
  repaint();
  host_.RepaintMainWindow();
  OpenLink("EMAIL", NewsletterMailTarget(address, place));  // a failed open is ignored
  {
    platform::BusyCursor busy;
    WaitProcessingMessages(kMailWaitMs);
  }
  SetModalResult(platform::mrOk);
}

void TfrmNews2::lblWWWClick() {
  if (std::string a = LinkAddress(*lblWWW); !a.empty()) OpenLink("HTTP", a);
}

bool ShowNewsletterOffer(const DialogHost& host, bool showSwitch) {
  std::optional<platform::BusyCursor> busy(std::in_place);
  TfrmNews offer(host);
  offer.chkNotDisplay->setVisible(showSwitch);
  busy.reset();
  offer.ShowModal();
  return offer.chkNotDisplay->isChecked();
}
