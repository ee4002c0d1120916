#pragma once
// The base of every form. Forms are designed in "Tahoma" 8 pt; where that font is not
// installed they switch to "MS Sans Serif" as they are created (the font list is examined once
// per run). The base also centres a form on the screen when it is first shown, keeps fixed
// client sizes, shows the F1 help of the focused control, and shows the form modally through
// the platform's modal runner.
//
// The behaviours are free functions as well, so that the main window (a QMainWindow) uses the
// same ones: DesignFont, ApplyFontFallback, CentreOnScreen, SetFixedClientSize and the help
// contexts.
#include <functional>
#include <string>

#include <QDialog>
#include <QFont>

#include "platform/modal.h"

class QWidget;

inline constexpr const char* kDesignFontFamily = "Tahoma";
inline constexpr const char* kFallbackFontFamily = "MS Sans Serif";
constexpr int kDesignFontPointSize = 8;

// TahomaState: 10 when "Tahoma" is installed, 11 when it is not, anything else (0 at start) when
// not yet tested.
constexpr int kTahomaInstalled = 10;
constexpr int kTahomaMissing = 11;
int TahomaState();
// Decides TahomaState on its first call in a run (or after ResetTahomaState) and returns it.
int DecideTahomaState();

// Tests: forget the decision, and answer the installed-font test with a probe instead of the
// screen's font list (an empty probe puts FontInstalled back).
void ResetTahomaState();
using FontProbe = std::function<bool(const std::string& family)>;
void SetFontProbe(FontProbe probe);

// "Tahoma" 8 pt; when it is missing the family falls back to the application's font.
QFont DesignFont();

// The fallback of a created form: with TahomaState 11 the form's own font becomes "MS Sans Serif",
// and of its components the labels, group boxes, push buttons, plain panels (QFrame), sortable
// grids, tabbed notebooks (with their tab bars) and combo boxes whose own font is "Tahoma"
// switch too; the other components keep their fonts (components without a font of their own
// follow the form). Nothing changes with TahomaState 10.
void ApplyFontFallback(QWidget& form);
// A font with the fallback family ("MS Sans Serif", then the application's family).
QFont FallbackFont(const QFont& font);

// Centres a top-level widget on the screen (platform::GetScreen), frame included when shown.
void CentreOnScreen(QWidget& form);
// A client area of fixed size: the user cannot resize the form.
void SetFixedClientSize(QWidget& form, int width, int height);

// Help contexts (0: none) on any widget: F1 asks for the focused control's context, else its
// parent's, up to the form's.
void SetHelpContext(QWidget& widget, int context);
int HelpContext(const QWidget& widget);
int HelpContextFor(const QWidget* widget);
// Who shows a help topic; the main window installs the help viewer, tests a recorder. An empty
// handler shows nothing.
using HelpHandler = std::function<void(int context)>;
void SetHelpHandler(HelpHandler handler);
// Shows the help of HelpContextFor(widget); false when there is none or no handler.
bool ShowHelpFor(const QWidget* widget);

class C_TAdvancedForm : public QDialog {
  Q_OBJECT

 public:
  // The owner is the parent window (nullptr for a form of the application).
  explicit C_TAdvancedForm(QWidget* owner);

  // Shows the form modally; returns its modal result (platform mrOk, mrCancel, ...). Hiding the
  // form meanwhile does not end the showing.
  int ShowModal();
  // Ends a modal showing with the result (the form hides); a form not shown modally just hides.
  void SetModalResult(int result);
  // SetModalResult(mrCancel).
  void Close();

  void SetHelpContext(int context);
  int HelpContext() const;

  // Every way of closing ends here (buttons, Esc, the window's close button): FormClose, then
  // the form hides with the result.
  void done(int result) override;
  void accept() override;  // mrOk
  void reject() override;  // mrCancel

 protected:
  // Each form calls it at the end of its constructor, when its components exist: the font
  // fallback. A form that does not is switched when it is first shown.
  void FormCreated();
  // Runs for every way of closing, before the form hides.
  virtual void FormClose() {}

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool created_ = false;
  bool placed_ = false;
};
