#include "shell/advanced_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include "core/resources.h"
#include "platform/modal.h"
#include "platform/screen.h"

namespace {

int g_tahomaState = 0;
FontProbe g_fontProbe;
HelpHandler g_helpHandler;

constexpr const char* kHelpContextProperty = "helpContext";

bool IsDesignFont(const QFont& font) { return font.family() == QLatin1String(kDesignFontFamily); }

// Switches the widget's own font when it is the design font.
void SwitchOwnFont(QWidget& w) {
  if (w.testAttribute(Qt::WA_SetFont) && IsDesignFont(w.font())) w.setFont(FallbackFont(w.font()));
}

// A plain panel: a QFrame itself, not one of the many classes built on it (labels, notebooks,
// memos, item views).
bool IsPanel(const QWidget& w) { return std::string_view(w.metaObject()->className()) == "QFrame"; }

}  // namespace

int TahomaState() { return g_tahomaState; }

int DecideTahomaState() {
  if (g_tahomaState != kTahomaInstalled && g_tahomaState != kTahomaMissing) {
    bool installed = g_fontProbe ? g_fontProbe(kDesignFontFamily) : FontInstalled(kDesignFontFamily);
    g_tahomaState = installed ? kTahomaInstalled : kTahomaMissing;
  }
  return g_tahomaState;
}

void ResetTahomaState() { g_tahomaState = 0; }
void SetFontProbe(FontProbe probe) { g_fontProbe = std::move(probe); }

QFont DesignFont() {
  QFont font = QApplication::font();
  font.setFamilies({QString::fromLatin1(kDesignFontFamily), QApplication::font().family()});
  font.setPointSize(kDesignFontPointSize);
  return font;
}

QFont FallbackFont(const QFont& font) {
  QFont f = font;
  f.setFamilies({QString::fromLatin1(kFallbackFontFamily), QApplication::font().family()});
  return f;
}

void ApplyFontFallback(QWidget& form) {
  if (DecideTahomaState() != kTahomaMissing) return;
  form.setFont(FallbackFont(form.font()));
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      if (IsDesignFont(tabs->tabBar()->font())) {
        tabs->setFont(FallbackFont(tabs->font()));
        tabs->tabBar()->setFont(FallbackFont(tabs->tabBar()->font()));
      }
    } else if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QPushButton*>(w) ||
               qobject_cast<QComboBox*>(w) || w->inherits("TSortGrid") || IsPanel(*w)) {
      SwitchOwnFont(*w);
    }
  }
}

void CentreOnScreen(QWidget& form) {
  // move() places the frame's corner; the frame is known only once the window is shown.
  const platform::ScreenInfo screen = platform::GetScreen();
  const QSize outer = form.isVisible() ? form.frameGeometry().size() : form.size();
  form.move((screen.width - outer.width()) / 2, (screen.height - outer.height()) / 2);
}

void SetFixedClientSize(QWidget& form, int width, int height) { form.setFixedSize(width, height); }

void SetHelpContext(QWidget& widget, int context) { widget.setProperty(kHelpContextProperty, context); }

int HelpContext(const QWidget& widget) { return widget.property(kHelpContextProperty).toInt(); }

int HelpContextFor(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (int context = HelpContext(*w)) return context;
    if (w->isWindow()) break;
  }
  return 0;
}

void SetHelpHandler(HelpHandler handler) { g_helpHandler = std::move(handler); }

bool ShowHelpFor(const QWidget* widget) {
  int context = HelpContextFor(widget);
  if (context == 0 || !g_helpHandler) return false;
  g_helpHandler(context);
  return true;
}

// ---- C_TAdvancedForm ----

C_TAdvancedForm::C_TAdvancedForm(QWidget* owner) : QDialog(owner) {
  setFont(DesignFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int C_TAdvancedForm::ShowModal() { return platform::RunModal(*this); }

void C_TAdvancedForm::SetModalResult(int result) { done(result); }

void C_TAdvancedForm::Close() { done(platform::mrCancel); }

void C_TAdvancedForm::SetHelpContext(int context) { ::SetHelpContext(*this, context); }

int C_TAdvancedForm::HelpContext() const { return ::HelpContext(*this); }

void C_TAdvancedForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void C_TAdvancedForm::accept() { done(platform::mrOk); }
void C_TAdvancedForm::reject() { done(platform::mrCancel); }

void C_TAdvancedForm::FormCreated() {
  if (created_) return;
  created_ = true;
  ApplyFontFallback(*this);
}

void C_TAdvancedForm::showEvent(QShowEvent* event) {
  FormCreated();
  if (!placed_) {
    placed_ = true;
    CentreOnScreen(*this);
  }
  QDialog::showEvent(event);
}

void C_TAdvancedForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    QWidget* focus = focusWidget();
    ShowHelpFor(focus ? focus : this);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
