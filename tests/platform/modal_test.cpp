/*
 * Checks that RunModal keeps a dialog's modal loop going until the dialog is done, closed or
 * destroyed, and not merely hidden. RunModal blocks, so steps that act on an open dialog are
 * queued on zero timers beforehand and run from inside the loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "platform/modal.h"

using namespace platform;

namespace {

// Runs the steps one after the other from the modal loop's event queue.
using Steps = std::vector<std::function<void()>>;
void RunFrom(std::shared_ptr<Steps> steps, size_t i) {
  if (i >= steps->size()) return;
  (*steps)[i]();
  // The next step is queued after this one returns, so it runs as a fresh event. The captured
  // shared_ptr keeps the steps alive between timers.
  QTimer::singleShot(0, [steps, i] { RunFrom(steps, i + 1); });
}
void Queue(Steps steps) {
  auto shared = std::make_shared<Steps>(std::move(steps));
  QTimer::singleShot(0, [shared] { RunFrom(shared, 0); });
}

TEST(ModalRunner, HidingDoesNotEndTheShowing) {
  QDialog form;
  std::vector<std::string> seen;
  Queue({
      [&] {
        seen.push_back(form.isVisible() ? "shown" : "hidden");
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        // QDialog's own exec() would return after this; the next step checks that this loop goes
        // on.
        form.hide();
      },
      [&] {
        seen.push_back(InModalLoop(form) ? "still modal" : "ended");
        form.show();
      },
      [&] {
        seen.push_back(form.isVisible() ? "shown again" : "hidden");
        form.done(mrOk);
      },
  });
  EXPECT_EQ(RunModal(form), mrOk);
  EXPECT_EQ(seen, (std::vector<std::string>{"shown", "still modal", "shown again"}));
  EXPECT_FALSE(InModalLoop(form));
  EXPECT_FALSE(form.isVisible());
}

TEST(ModalRunner, AHiddenFormShowsAnotherAndComesBack) {
  QDialog outer, inner;
  int innerResult = -1;
  Queue({[&] {
    outer.hide();
    // Queued before the nested RunModal, which blocks this step until inner is done.
    Queue({[&] { inner.done(mrCancel); }});
    innerResult = RunModal(inner);
    EXPECT_TRUE(InModalLoop(outer));
    outer.show();
    outer.done(mrOk);
  }});
  EXPECT_EQ(RunModal(outer), mrOk);
  EXPECT_EQ(innerResult, mrCancel);
}

// A form that is done while it is being shown ends its showing without waiting.
class ClosesOnShow : public QDialog {
 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    // No loop is waiting yet, so RunModal has to notice the result itself or it would wait for
    // good.
    done(7);
  }
};

TEST(ModalRunner, AFormDoneOnShowReturnsAtOnce) {
  ClosesOnShow form;
  EXPECT_EQ(RunModal(form), 7);
}

TEST(ModalRunner, AFormFreedInsideItsShowingEndsIt) {
  auto* form = new QDialog;
  // The form is on the heap so that a step can delete it; RunModal must not touch it afterwards
  // and reports mrCancel.
  Queue({[&] { delete form; }});
  EXPECT_EQ(RunModal(*form), mrCancel);
}

TEST(ModalRunner, ClosingTheWindowEndsTheShowing) {
  QDialog form;
  Queue({[&] { form.close(); }});
  EXPECT_EQ(RunModal(form), QDialog::Rejected);
}

}  // namespace
