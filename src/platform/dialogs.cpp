#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace platform {
namespace {

// Without widgets (the build-time tools) a box is a line on stderr; its line breaks (a carriage
// return in the box texts) become new lines, so that the terminal does not overwrite the text.
void PrintBox(const std::string& title, std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

class QtDialogs final : public Dialogs {
 public:
  void MessageBox(BoxIcon icon, const std::string& title, const std::string& text) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
      PrintBox(title, text);
      return;
    }
    QMessageBox::Icon qicon = icon == BoxIcon::Error     ? QMessageBox::Critical
                              : icon == BoxIcon::Warning ? QMessageBox::Warning
                                                         : QMessageBox::Information;
    QMessageBox box(qicon, ToQt(title), ToQt(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }

  bool ConfirmBox(const std::string& title, const std::string& text) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
      PrintBox(title, text);
      return false;
    }
    QMessageBox box(QMessageBox::Question, ToQt(title), ToQt(text),
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
  }

  void Beep(int) override {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
  }
};

QtDialogs g_qt;
Dialogs* g_dialogs = &g_qt;

[[noreturn]] void DefaultTerminate(int code) { std::exit(code); }
TerminateHandler g_terminate = nullptr;

}  // namespace

Dialogs& GetDialogs() { return *g_dialogs; }
void SetDialogs(Dialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_qt; }

void TerminateProcess(int exitCode) {
  if (g_terminate) g_terminate(exitCode);
  DefaultTerminate(exitCode);
}

void SetTerminateHandler(TerminateHandler handler) { g_terminate = handler; }

const std::string& ProgramTitle() {
  static const std::string title = "Mirtello";
  return title;
}

}  // namespace platform
