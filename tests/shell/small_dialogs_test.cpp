/*
 * Drives the advice box, the about box and the two newsletter forms, and checks what they write to
 * the settings and what they ask the shell to open. The fixture's shell, message boxes, sound and
 * modal runner record requests instead of acting on them. A modal form is answered by a callback
 * queued in runner.steps before the call that opens it: the callback gets the form, works its
 * widgets and returns its result. The maker's addresses are shared state, set through
 * WithAddresses; a test that creates none sees the forms with their links switched off.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/resources.h"
#include "core/run_state.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/about_box.h"
#include "shell/addresses.h"
#include "shell/advice_box.h"
#include "shell/link_label.h"
#include "shell/newsletter.h"
#include "support/fakes.h"
#include "support/media_fakes.h"
#include "support/modal_fakes.h"

using namespace testing_support;

namespace {

// Text that cannot be converted comes back as "?", so the comparison fails with a readable value.
std::string Text(const QLabel* l) { return platform::FromQt(l->text()).value_or("?"); }

// Member order matters. dir is built first and destroyed last, so the folder outlives whatever
// uses the settings in it, and rs outlives host, which keeps a pointer to it.
struct DialogsFixture : ::testing::Test {
  TempFolder dir;
  RunState rs;
  RecordingDialogs boxes;
  RecordingShell shell;
  ScriptedModalRunner runner;
  DialogHost host;
  DialogsFixture() {
    InitSettings(rs.settings, true, dir.path());
    platform::CreateFolder(dir.File("Data"));
    host.rs = &rs;
  }
  // Reads the stored file again rather than any state in a form. The default "(none)" lets a test
  // tell a key that was never written from one written with some value.
  std::string Stored(const std::string& key) {
    return SettingsFile(rs.settings).ReadString(ini::ShowMessages, key, "(none)");
  }
};

// ---- Advice box ----

TEST_F(DialogsFixture, AdviceShownUnlessSuppressedAndTheSwitchIsStored) {
  // Just a stored "N" suppresses the box; an absent key, "Y" or even "x" shows it. Ticking the
  // switch stores "N", while closing without a tick writes nothing, so "x" stays "x" and an absent
  // key stays absent.
  const struct {
    const char* stored;  // nullptr: the key is absent
    bool tick;
    bool shown;
    const char* after;
  } cases[] = {
      {nullptr, false, true, "(none)"}, {nullptr, true, true, "N"}, {"Y", true, true, "N"},
      {"x", false, true, "x"},          {"N", false, false, "N"},
  };
  for (const auto& c : cases) {
    const std::string key = "Msg_Cards_Large";
    platform::IniFile file = SettingsFile(rs.settings);
    if (c.stored) {
      ASSERT_TRUE(file.WriteString(ini::ShowMessages, key, c.stored));
    }
    runner.shown.clear();
    // The callback runs while ShowAdvice is still waiting for the form, so capturing the loop's c
    // by reference is fine here. It also checks that the "\r" passed in reaches the label as "\n"
    // and that page 0 is the one named "Color".
    runner.steps.push_back([&](QDialog& form) {
      auto& box = static_cast<TfrmMsgAdvice&>(form);
      EXPECT_EQ(box.windowTitle(), "Information");
      EXPECT_EQ(box.size(), QSize(418, 177));
      EXPECT_EQ(box.chkNotDisplay->text(), "&Don't show this message box again");
      EXPECT_EQ(box.lblMessage->text(), "First line.\nSecond line.");
      EXPECT_EQ(box.Notebook1->currentWidget()->objectName(), "Color");
      box.chkNotDisplay->setChecked(c.tick);
      box.btnOK->click();
      return box.result();
    });
    ShowAdvice(rs.settings, "First line.\rSecond line.", key, 0);
    EXPECT_EQ(runner.shown.size(), c.shown ? 1u : 0u) << (c.stored ? c.stored : "absent");
    EXPECT_EQ(Stored(key), c.after) << (c.stored ? c.stored : "absent");
    // A suppressed box leaves its callback queued. Dropping it keeps one case's tick from
    // answering another case's box.
    runner.steps.clear();
    // Removes the file so that the next case starts with the key absent, whatever this one stored.
    platform::DeleteFile(SettingsFile(rs.settings).Path());
  }
}

TEST_F(DialogsFixture, AdvicePicture) {
  TfrmMsgAdvice box(nullptr, nullptr);
  box.SetMessage(
      "At this time your video driver supports 256 colors or less. This program takes advantage of the 16 bit "
      "(65,536 colors) or the 24 bit (16.8 million colors) palettes or higher resolutions. \rIf your video "
      "driver allows High or True color mode settings (16 bit or 24 bit), modify your screen resolution using the "
      "Display Properties Settings in the Control Panel.");
  box.ShowPage(1);
  EXPECT_EQ(box.Notebook1->currentWidget()->objectName(), "640x480");
  // Goes back to page 0 so that the picture shows that page, not the one just checked.
  box.ShowPage(0);
  box.show();
  SaveShot(box, "advice");
}

// ---- About box ----

const MakerAddresses kExample = [] {
  MakerAddresses a;
  a.HomePageAddress = "www.example.org";
  a.InfoMailAddress = "info@example.org";
  a.SalesMailAddress = "sales@example.org";
  a.SupportMailAddress = "support@example.org";
  a.NewsletterMailAddress = "news@example.org";
  a.NewsletterPageAddress = "https://example.org/news";
  return a;
}();

// Sets the shared addresses for one scope. It hands over a pointer, so the object passed in must
// outlive the guard, as kExample does. Declare it before the forms: they are then built with the
// addresses in place and destroyed before the pointer is reset, and the next test starts without
// addresses.
struct WithAddresses {
  explicit WithAddresses(const MakerAddresses& a) { SetAddresses(&a); }
  ~WithAddresses() { SetAddresses(nullptr); }
};

TEST_F(DialogsFixture, AboutTextsAndLinks) {
  WithAddresses addresses(kExample);
  int newsletter = 0;
  TfrmAbout about(host, [&] { ++newsletter; });
  EXPECT_EQ(about.windowTitle(), "About Mirtello");
  EXPECT_EQ(about.HelpContext(), 2005);
  EXPECT_EQ(about.size(), QSize(468, 281));
  EXPECT_EQ(Text(about.lblVersion), "Mirtello - Version 5.6 - Nov 26, 2001");
  EXPECT_EQ(about.btnNewsletter->text(), "Free Newsletter...");
  EXPECT_FALSE(about.memLic->toPlainText().isEmpty());
  // Calling clicked() directly needs no mouse position and no shown window. The order of the four
  // calls is the order expected in shell.opened.
  about.lblWeb->clicked();
  about.lblMail->clicked();
  about.lblMailMark->clicked();
  about.lblSupport->clicked();
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://www.example.org", "mailto:info@example.org",
                                                    "mailto:sales@example.org", "mailto:support@example.org"}));
  about.btnNewsletter->click();
  EXPECT_EQ(newsletter, 1);
  about.show();
  SaveShot(about, "about");
}

TEST_F(DialogsFixture, AboutWithoutAddressesDisablesItsLinks) {
  TfrmAbout about(host, {});
  for (LinkLabel* l : {about.lblWeb, about.lblMail, about.lblMailMark, about.lblSupport}) {
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(Text(l), kNoAddressText);
    // Being disabled stops user input but not a direct call, so this checks that the click handler
    // itself opens nothing without an address.
    l->clicked();
  }
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_FALSE(about.btnNewsletter->isEnabled());
  about.show();
  SaveShot(about, "about_no_addresses");
}

TEST_F(DialogsFixture, AboutPlaysItsSoundOnEveryActivation) {
  RecordingSound sound;
  // The library holds a single wave named "About", which is the name each recorded play must
  // carry.
  SetResLibHandle(rs.state, MakeLibrary({WaveResource("About")}));
  // Both switches must be "Y" for a sound. Two activations then give 2 plays, so the sound belongs
  // to the activation and not to the form's creation; either switch at "N" gives 0.
  const struct {
    const char* enabled;
    const char* about;
    size_t plays;
  } cases[] = {{"Y", "Y", 2}, {"Y", "N", 0}, {"N", "Y", 0}};
  for (const auto& c : cases) {
    WriteSetting(rs.settings, sb::SoundsEnabled, c.enabled);
    WriteSetting(rs.settings, sb::SoundsAbout, c.about);
    sound.events.clear();
    TfrmAbout about(host, {});
    about.FormActivate();
    about.FormActivate();  // again, after the newsletter offer above it closed
    EXPECT_EQ(sound.events.size(), c.plays) << c.enabled << c.about;
    for (const PlayedSound& p : sound.events) EXPECT_EQ(p.name, "About");
  }
}

// ---- Newsletter ----

TEST(NewsletterLink, TheSubjectIsEncoded) {
  // Blanks at the end are trimmed before encoding, so three spaces leave an empty pair of
  // brackets. Characters with a meaning in a mail link are escaped: an unescaped "&cc=" would
  // start a further header field and "#" would end the query. Other letters are escaped byte by
  // byte as UTF-8, so "ö" gives %C3%B6.
  const struct {
    QString place;
    const char* target;
  } cases[] = {
      {"abc  ", "news@example.org?subject=News%20%28abc%29"},
      {"   ", "news@example.org?subject=News%20%28%29"},
      {"a&cc=x@y.z#b", "news@example.org?subject=News%20%28a%26cc%3Dx%40y.z%23b%29"},
      {QString::fromUtf8("K\xc3\xb6ln \xe2\x82\xac"), "news@example.org?subject=News%20%28K%C3%B6ln%20%E2%82%AC%29"},
  };
  for (const auto& c : cases) EXPECT_EQ(NewsletterMailTarget("news@example.org", c.place), c.target);
  // The address and the place share 56 characters; this address takes 16, which leaves 40.
  EXPECT_EQ(MaxPlaceTextLength("news@example.org"), 56 - 16);
}

TEST_F(DialogsFixture, NewsletterMailRefusesShortPlacesAndSendsTheRest) {
  WithAddresses addresses(kExample);
  VirtualClock clock;
  // The length is counted before trimming: "ab" is refused, but three spaces pass and are sent as
  // an empty place.
  const struct {
    QString place;
    bool sent;
  } cases[] = {{"", false}, {"ab", false}, {"abc  ", true}, {"   ", true}};
  for (const auto& c : cases) {
    boxes.boxes.clear();
    shell.opened.clear();
    clock.waitedMs = 0;
    TfrmNews2 mail(nullptr, host);
    // Shown first, because the checks on isVisible() below mean something just for a form that was
    // on screen: a refusal must leave it open and a sent mail must close it.
    mail.show();
    mail.edtWhere->setText(c.place);
    mail.btnOK->click();
    if (c.sent) {
      EXPECT_TRUE(boxes.boxes.empty());
      ASSERT_EQ(shell.opened.size(), 1u);
      // The expected target comes from the same function the NewsletterLink test checks against
      // literal text, so this line covers the "mailto:" prefix and the place handed over, not the
      // encoding.
      EXPECT_EQ(shell.opened[0], "mailto:" + NewsletterMailTarget(kExample.NewsletterMailAddress, c.place));
      EXPECT_EQ(clock.waitedMs, TfrmNews2::kMailWaitMs);
      EXPECT_EQ(mail.result(), platform::mrOk);
      EXPECT_FALSE(mail.isVisible());
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, "Please enter at least 3 characters.");
      EXPECT_TRUE(shell.opened.empty());
      EXPECT_TRUE(mail.isVisible());
    }
  }
}

TEST_F(DialogsFixture, NewsletterMailFailedOpenStillWaitsAndCloses) {
  WithAddresses addresses(kExample);
  VirtualClock clock;
  // Makes the shell report failure. The form still waits the full time and ends with mrOk, so its
  // result does not tell a caller that the mail program opened.
  shell.answer = false;
  TfrmNews2 mail(nullptr, host);
  mail.edtWhere->setText("a web site");
  mail.btnOK->click();
  EXPECT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(clock.waitedMs, TfrmNews2::kMailWaitMs);
  EXPECT_EQ(mail.result(), platform::mrOk);
}

TEST_F(DialogsFixture, NewsletterMailKeepsThePlaceWithinTheLinkLimit) {
  WithAddresses addresses(kExample);
  TfrmNews2 mail(nullptr, host);
  // 80 characters are cut to 40, the room left beside this 16-character address.
  mail.edtWhere->setText(QString(80, 'x'));
  EXPECT_EQ(mail.edtWhere->text().size(), 40);
  EXPECT_EQ(Text(mail.lblEmail), "news@example.org");
  mail.lblWWW->clicked();
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.org/news"}));
  mail.show();
  mail.edtWhere->setText("a friend's CD");
  SaveShot(mail, "news2");
}

TEST_F(DialogsFixture, NewsletterWithoutAddressesCannotSend) {
  TfrmNews2 mail(nullptr, host);
  EXPECT_FALSE(mail.btnOK->isEnabled());
  EXPECT_FALSE(mail.edtWhere->isEnabled());
  EXPECT_FALSE(mail.lblWWW->isEnabled());
  EXPECT_EQ(Text(mail.lblEmail), kNoAddressText);
  // click() on a disabled button does nothing in Qt, whereas the label's clicked() below still
  // reaches its handler.
  mail.btnOK->click();
  mail.lblWWW->clicked();
  EXPECT_TRUE(shell.opened.empty());
  mail.show();
  SaveShot(mail, "news2_no_addresses");
}

TEST_F(DialogsFixture, NewsletterOfferRunsTheMailStepAndCloses) {
  WithAddresses addresses(kExample);
  VirtualClock clock;
  // Starts as the opposite of the value expected after the first offer, so a callback that never
  // ran would fail the check.
  bool switchVisible = true;
  runner.steps.push_back([&](QDialog& form) {
    auto& offer = static_cast<TfrmNews&>(form);
    EXPECT_EQ(offer.windowTitle(), "Newsletter");
    EXPECT_EQ(offer.HelpContext(), 4017);
    EXPECT_EQ(offer.size(), QSize(349, 136));
    EXPECT_EQ(Text(offer.lblDesc1),
              "If you'd like to be informed of Mirtello updates and new releases via E-Mail, please sign up for "
              "the Trivanto Newsletter.");
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false when the
    // form around it is not on screen.
    switchVisible = !offer.chkNotDisplay->isHidden();
    offer.chkNotDisplay->setChecked(true);
    offer.btnSend->click();
    return offer.result();
  });
  // Must be queued second, since the offer opens before the mail form.
  runner.steps.push_back([&](QDialog& form) {
    auto& mail = static_cast<TfrmNews2&>(form);
    EXPECT_EQ(mail.size(), QSize(439, 158));
    EXPECT_FALSE(mail.imgNewsletter->pixmap().isNull());
    mail.edtWhere->setText("abc");
    mail.btnOK->click();
    return mail.result();
  });
  // The second argument decides whether the "don't show again" switch appears. The call gives true
  // after the mail step was sent and false when the offer is cancelled, as the second half shows.
  EXPECT_TRUE(ShowNewsletterOffer(host, false));
  EXPECT_FALSE(switchVisible);
  EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmNews", "frmNews2"}));
  EXPECT_EQ(shell.opened.size(), 1u);

  runner.steps.push_back([&](QDialog& form) {
    auto& offer = static_cast<TfrmNews&>(form);
    switchVisible = !offer.chkNotDisplay->isHidden();
    offer.btnCancel->click();
    return offer.result();
  });
  EXPECT_FALSE(ShowNewsletterOffer(host, true));
  EXPECT_TRUE(switchVisible);
}

TEST_F(DialogsFixture, NewsletterOfferPicture) {
  TfrmNews offer(host);
  offer.show();
  SaveShot(offer, "news");
}

}  // namespace
