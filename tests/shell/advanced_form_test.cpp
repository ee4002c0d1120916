/*
 * Checks the common form base and the splash window with real Qt widgets: the font fallback, fixed
 * size and centring, the F1 help lookup and closing. The font tests share a fixture that puts a
 * lambda in place of the installed-font lookup and clears the remembered decision. The screen and
 * help tests install process-wide overrides by hand and remove them at their end, as later tests
 * of the same run would otherwise see them. Geometry, focus and key events are checked on forms
 * that are shown first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/modal.h"
#include "platform/screen.h"
#include "shell/advanced_form.h"
#include "shell/sort_grid.h"
#include "shell/splash_form.h"
#include "support/modal_fakes.h"

namespace {

// Installs a font list for the test and forgets the run's decision before and after.
class FontListFixture : public ::testing::Test {
 protected:
  // The probe says yes to the design family alone, so a question about another family gets no even
  // with tahoma true. The reset comes first because a decision taken earlier would keep the new
  // probe from being asked.
  void UseFonts(bool tahoma) {
    ResetTahomaState();
    SetFontProbe([this, tahoma](const std::string& family) {
      ++probes;
      return tahoma && family == kDesignFontFamily;
    });
  }
  // The lambda holds a pointer to this fixture and would dangle after the test, so it is taken out
  // here.
  void TearDown() override {
    SetFontProbe({});
    ResetTahomaState();
  }
  int probes = 0;
};

QFont Named(const char* family) {
  QFont f;
  f.setFamily(family);
  return f;
}

// A form with one component of each kind; "own" ones carry a font of their own.
class SampleForm : public C_TAdvancedForm {
 public:
  SampleForm() : C_TAdvancedForm(nullptr) {
    Add(new QLabel("plain", this), "lblPlain", nullptr);
    Add(new QLabel("own", this), "lblOwn", kDesignFontFamily);
    Add(new QLabel("other", this), "lblOther", "Courier");
    Add(new QGroupBox("g", this), "grpOwn", kDesignFontFamily);
    Add(new QPushButton("b", this), "btnOwn", kDesignFontFamily);
    Add(new QFrame(this), "pnlOwn", kDesignFontFamily);
    Add(new QComboBox(this), "cboOwn", kDesignFontFamily);
    Add(new QCheckBox("c", this), "chkOwn", kDesignFontFamily);
    Add(new QLineEdit(this), "edtOwn", kDesignFontFamily);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(new QWidget, "&General");
    Add(tabs, "tabOwn", kDesignFontFamily);
    Add(new TSortGrid(this), "grdOwn", kDesignFontFamily);
    // Comes after the children exist and carry their fonts, since the base constructor ran before
    // there was anything to switch.
    FormCreated();
  }
  // For a tab widget the font that counts is the tab bar's, which draws the captions. The name
  // must be one given to Add, as a null result is not handled.
  QString Family(const char* name) const {
    if (auto* tabs = findChild<QTabWidget*>(name)) return tabs->tabBar()->font().family();
    return findChild<QWidget*>(name)->font().family();
  }

 private:
  // A null family leaves the widget without a font of its own, so it goes on inheriting the
  // form's.
  void Add(QWidget* w, const char* name, const char* family) {
    w->setObjectName(name);
    if (family) w->setFont(Named(family));
  }
};

TEST_F(FontListFixture, WithoutTahomaTheListedKindsSwitch) {
  UseFonts(false);
  SampleForm form;
  EXPECT_EQ(TahomaState(), kTahomaMissing);
  EXPECT_EQ(form.font().family(), kFallbackFontFamily);
  // Three outcomes: the design font gives way to the fallback, Courier stays because it is not the
  // design font, and the check box and line edit keep the design font even though it is missing.
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"lblPlain", kFallbackFontFamily},  // follows the form
      {"lblOwn", kFallbackFontFamily},   {"lblOther", "Courier"},
      {"grpOwn", kFallbackFontFamily},   {"btnOwn", kFallbackFontFamily},
      {"pnlOwn", kFallbackFontFamily},   {"cboOwn", kFallbackFontFamily},
      {"tabOwn", kFallbackFontFamily},   {"grdOwn", kFallbackFontFamily},
      {"chkOwn", kDesignFontFamily},
      {"edtOwn", kDesignFontFamily},
  };
  for (const auto& [name, family] : expected) EXPECT_EQ(form.Family(name), family) << name;
}

TEST_F(FontListFixture, WithTahomaNothingChangesAndTheListIsReadOnce) {
  UseFonts(true);
  SampleForm first;
  SampleForm second;
  EXPECT_EQ(TahomaState(), kTahomaInstalled);
  // Two forms but one question: the second form uses the remembered answer.
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(second.font().family(), kDesignFontFamily);
  EXPECT_EQ(second.Family("lblOwn"), kDesignFontFamily);
  EXPECT_EQ(second.Family("tabOwn"), kDesignFontFamily);
}

TEST_F(FontListFixture, TheFallbackServesAMainWindowToo) {
  UseFonts(false);
  QWidget window;
  window.setFont(DesignFont());
  auto* label = new QLabel("x", &window);
  label->setFont(Named(kDesignFontFamily));
  // A plain QWidget has no FormCreated, so the fallback is applied by hand once the label has its
  // font.
  ApplyFontFallback(window);
  EXPECT_EQ(window.font().family(), kFallbackFontFamily);
  EXPECT_EQ(label->font().family(), kFallbackFontFamily);
}

TEST(AdvancedForm, FixedSizeCentredOnTheScreen) {
  platform::ScreenInfo screen;
  screen.width = 1024;
  screen.height = 768;
  platform::SetScreenOverride(&screen);
  C_TAdvancedForm form(nullptr);
  SetFixedClientSize(form, 418, 177);
  form.show();
  EXPECT_EQ(form.size(), QSize(418, 177));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  // Centring is measured on the outer frame. Without decorations the form would sit at (1024 -
  // 418) / 2 = 303 and (768 - 177) / 2 = 295.
  const QRect outer = form.frameGeometry();
  EXPECT_EQ(outer.left(), (1024 - outer.width()) / 2);
  EXPECT_EQ(outer.top(), (768 - outer.height()) / 2);
  platform::SetScreenOverride(nullptr);
}

TEST(AdvancedForm, F1ShowsTheNearestHelpContext) {
  std::vector<int> shown;
  SetHelpHandler([&](int id) { shown.push_back(id); });
  C_TAdvancedForm form(nullptr);
  form.SetHelpContext(4017);
  auto* group = new QGroupBox(&form);
  SetHelpContext(*group, 5932);
  auto* inGroup = new QLineEdit(group);
  auto* own = new QLineEdit(group);
  SetHelpContext(*own, 5935);
  auto* plain = new QLineEdit(&form);
  form.show();
  // The lookup goes outwards from the focused widget: own has 5935 itself, inGroup takes 5932 from
  // its group, and plain takes the form's 4017.
  for (QWidget* w : {static_cast<QWidget*>(own), static_cast<QWidget*>(inGroup), static_cast<QWidget*>(plain)}) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_F1);
  }
  EXPECT_EQ(shown, (std::vector<int>{5935, 5932, 4017}));
  SetHelpHandler({});
  // The form still has its context, but without a handler the call reports that no help was shown.
  EXPECT_FALSE(ShowHelpFor(&form));
}

TEST(AdvancedForm, EveryWayOfClosingRunsTheCloseHandler) {
  struct Form : C_TAdvancedForm {
    Form() : C_TAdvancedForm(nullptr) {}
    int closes = 0;
    void FormClose() override { ++closes; }
  };
  Form form;
  testing_support::ScriptedModalRunner runner;
  // The step stands in for the modal loop and closes the form as a button with a result would.
  runner.steps.push_back([](QDialog& f) {
    static_cast<C_TAdvancedForm&>(f).SetModalResult(platform::mrOk);
    return f.result();
  });
  EXPECT_EQ(form.ShowModal(), platform::mrOk);
  form.show();
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), platform::mrCancel);
  form.show();
  form.close();
  // One close each from the modal run, Escape and close(). The last two must also replace the mrOk
  // of the first.
  EXPECT_EQ(form.closes, 3);
  EXPECT_EQ(form.result(), platform::mrCancel);
}

TEST(Splash, FramelessOnTopOfFixedSize) {
  TfrmSplashForm splash;
  splash.ShowAndPaint();
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  // The window type is a value of several bits shared with other types, so it is compared under
  // the mask instead of tested with a plain AND.
  EXPECT_EQ((splash.windowFlags() & Qt::WindowType_Mask), Qt::SplashScreen);
  EXPECT_EQ(splash.size(), QSize(TfrmSplashForm::kClientWidth, TfrmSplashForm::kClientHeight));
  const QImage shot = splash.grab().toImage();
  EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(200, TfrmSplashForm::kClientHeight - 5), QColor(Qt::black));
  testing_support::SaveShot(splash, "splash");
}

}  // namespace
