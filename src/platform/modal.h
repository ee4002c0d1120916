#pragma once
// Modal showing of forms with the class library's semantics: the form runs its own event loop,
// application-modal, and the loop ends only when the form is done (closed with a result).
// Hiding the form meanwhile does not end it, so a form may hide itself, show another form and
// come back inside its one modal showing. QDialog::exec() ends its loop on hide, so it is not
// used for forms.
//
// Every modal showing goes through the one runner; tests put a scripted runner in its place,
// which answers a form instead of blocking.
#include <QDialog>

namespace platform {

// Modal results (a form's result when it is done). Closing without a result is mrCancel.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  // Shows the form application-modal and returns its result once it is done.
  virtual int Run(QDialog& form) = 0;
};

// The runner with its own event loop.
ModalRunner& EventLoopModalRunner();
ModalRunner& GetModalRunner();
// Replaces the runner; nullptr puts the event-loop runner back. The caller keeps ownership.
void SetModalRunner(ModalRunner* runner);

// GetModalRunner().Run(form).
int RunModal(QDialog& form);
// True while the form is inside a modal showing of the event-loop runner (shown or hidden).
bool InModalLoop(const QDialog& form);

}  // namespace platform
