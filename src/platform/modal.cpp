#include "platform/modal.h"

#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The forms whose modal loop runs, innermost last.
std::vector<const QDialog*> g_running;

class LoopRunner final : public ModalRunner {
 public:
  int Run(QDialog& form) override {
    QPointer<QDialog> guard(&form);
    QEventLoop loop;
    bool done = false;
    auto end = [&] {
      done = true;
      loop.exit();
    };
    // The loop is the connections' context, so they go with it.
    QObject::connect(&form, &QDialog::finished, &loop, end);
    QObject::connect(&form, &QObject::destroyed, &loop, end);

    const Qt::WindowModality before = form.windowModality();
    if (!form.isVisible()) form.setWindowModality(Qt::ApplicationModal);
    form.setResult(mrNone);
    g_running.push_back(&form);
    form.show();
    // The form may be done before the loop starts (a show handler that closes it).
    if (!done) loop.exec(QEventLoop::DialogExec);
    g_running.erase(std::find(g_running.begin(), g_running.end(), &form));
    if (!guard) return mrCancel;
    if (!form.isVisible()) form.setWindowModality(before);
    return form.result();
  }
};

LoopRunner g_loopRunner;
ModalRunner* g_runner = &g_loopRunner;

}  // namespace

ModalRunner& EventLoopModalRunner() { return g_loopRunner; }
ModalRunner& GetModalRunner() { return *g_runner; }
void SetModalRunner(ModalRunner* runner) { g_runner = runner ? runner : &g_loopRunner; }

int RunModal(QDialog& form) { return GetModalRunner().Run(form); }

bool InModalLoop(const QDialog& form) {
  return std::find(g_running.begin(), g_running.end(), &form) != g_running.end();
}

}  // namespace platform
