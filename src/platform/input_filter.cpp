/*
 * Translates Qt input events into Windows message numbers and offers them to one replaceable hook
 * before their receivers get them. The slot is an event filter on the application object:
 * eventFilter hands each event to Filter, which asks MessageOfEvent for its number, lets kMsgNone
 * through and returns the hook's answer to Qt, where true stops delivery. The filter is installed
 * by an Instance call made while the application object exists; a hook set earlier is stored but
 * sees no events from Qt.
 */
#include "platform/input_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {
namespace {

int KeyMessage(const QKeyEvent& key, bool down) {
  // Alt is also tested by its key code, because the modifier flag need not be set for Alt's own
  // press or release.
  const bool sys = key.modifiers().testFlag(Qt::AltModifier) || key.key() == Qt::Key_Alt || key.key() == Qt::Key_F10;
  if (down) return sys ? kMsgSysKeyDown : kMsgKeyDown;
  return sys ? kMsgSysKeyUp : kMsgKeyUp;
}

int ButtonMessage(Qt::MouseButton button, int left, int right, int middle) {
  switch (button) {
    case Qt::LeftButton: return left;
    case Qt::RightButton: return right;
    case Qt::MiddleButton: return middle;
    default: return kMsgNone;
  }
}

}  // namespace

int MessageOfEvent(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: return KeyMessage(static_cast<const QKeyEvent&>(event), true);
    case QEvent::KeyRelease: return KeyMessage(static_cast<const QKeyEvent&>(event), false);
    case QEvent::MouseButtonPress: {
      const auto& m = static_cast<const QMouseEvent&>(event);
      return ButtonMessage(m.button(), kMsgLButtonDown, kMsgRButtonDown, kMsgMButtonDown);
    }
    case QEvent::MouseButtonRelease: {
      const auto& m = static_cast<const QMouseEvent&>(event);
      return ButtonMessage(m.button(), kMsgLButtonUp, kMsgRButtonUp, kMsgMButtonUp);
    }
    case QEvent::MouseButtonDblClick: {
      const auto& m = static_cast<const QMouseEvent&>(event);
      return ButtonMessage(m.button(), kMsgLButtonDblClk, kMsgRButtonDblClk, kMsgMButtonDblClk);
    }
    case QEvent::MouseMove: return kMsgMouseMove;
    case QEvent::NonClientAreaMouseButtonPress: {
      const auto& m = static_cast<const QMouseEvent&>(event);
      return m.button() == Qt::LeftButton ? kMsgNcLButtonDown : kMsgNone;
    }
    default: return kMsgNone;
  }
}

InputFilterSlot::InputFilterSlot() = default;

InputFilterSlot& InputFilterSlot::Instance() {
  static InputFilterSlot* slot = new InputFilterSlot;  // lives as long as the process
  slot->EnsureInstalled();
  return *slot;
}

void InputFilterSlot::EnsureInstalled() {
  // Without an application object installed_ stays false, so a later Instance call tries again.
  if (installed_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  installed_ = true;
}

void InputFilterSlot::RestoreHook(MessageHook saved) {
  if (hook_ && QCoreApplication::instance()) {
    // The queue is drained while the filter's hook is still in place; swapping hook_ first would
    // hand the waiting clicks to the saved hook. With no hook set, the queue is left to the normal
    // loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  }
  hook_ = std::move(saved);
}

bool InputFilterSlot::Filter(QEvent& event) {
  if (!hook_) return false;
  const int message = MessageOfEvent(event);
  if (message == kMsgNone) return false;
  // Copied: a hook may replace itself while it runs.
  MessageHook hook = hook_;
  if (!hook(message)) return false;
  // A swallowed shortcut check must be accepted, or the shortcut would still fire.
  if (event.type() == QEvent::ShortcutOverride) event.accept();
  return true;
}

bool InputFilterSlot::eventFilter(QObject*, QEvent* event) { return event && Filter(*event); }

}  // namespace platform
