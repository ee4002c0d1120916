#pragma once
// Message boxes, the beep and the end of the process, behind one interface that tests answer
// and record.
#include <string>

namespace platform {

enum class BoxIcon { Information, Error, Warning };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal box with one OK button.
  virtual void MessageBox(BoxIcon icon, const std::string& title, const std::string& text) = 0;
  // A modal box with OK and Cancel; true for OK.
  virtual bool ConfirmBox(const std::string& title, const std::string& text) = 0;
  virtual void Beep(int kind) = 0;
};

Dialogs& GetDialogs();
// Replaces the dialogs; nullptr puts the real ones back. The caller keeps ownership.
void SetDialogs(Dialogs* dialogs);

// Ends the process with the exit code after a fatal error. Tests replace the handler (it must
// not return; a test handler throws).
[[noreturn]] void TerminateProcess(int exitCode);
using TerminateHandler = void (*)(int exitCode);
void SetTerminateHandler(TerminateHandler handler);

// The program's title, used as the caption of information boxes.
const std::string& ProgramTitle();

}  // namespace platform
