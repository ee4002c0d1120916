#pragma once
// A modal runner that answers forms instead of blocking: each showing takes the next step of
// the script (which acts on the form and returns its result) and is recorded by the form's
// object name. Without a step the form is closed with mrCancel. Installed for its lifetime.
#include <QDialog>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/modal.h"

namespace testing_support {

class ScriptedModalRunner final : public platform::ModalRunner {
 public:
  using Step = std::function<int(QDialog& form)>;
  ScriptedModalRunner() { platform::SetModalRunner(this); }
  ~ScriptedModalRunner() override { platform::SetModalRunner(nullptr); }

  int Run(QDialog& form) override {
    shown.push_back(form.objectName().toStdString());
    if (steps.empty()) return platform::mrCancel;
    Step step = std::move(steps.front());
    steps.pop_front();
    return step(form);
  }

  std::deque<Step> steps;
  std::vector<std::string> shown;
};

// Saves a picture of the widget as NAME.png in the folder named by MIRTELLO_SHOTS, when set.
void SaveShot(class QWidget& widget, const std::string& name);

}  // namespace testing_support
