#pragma once
// The application's message hook: one replaceable handler that sees every input event of the
// application before widgets, shortcuts and menus do, and may swallow it. Events are described
// by the Windows message numbers the filters are written against.
#include <functional>

#include <QObject>

class QEvent;

namespace platform {

// Message numbers of the input the hook tells apart; 0 is any other event.
constexpr int kMsgNone = 0;
constexpr int kMsgNcLButtonDown = 0xA1;  // a press on the window frame (where the platform reports it)
constexpr int kMsgKeyDown = 0x100;
constexpr int kMsgKeyUp = 0x101;
constexpr int kMsgSysKeyDown = 0x104;  // a key pressed with Alt held, and F10
constexpr int kMsgSysKeyUp = 0x105;
constexpr int kMsgMouseMove = 0x200;
constexpr int kMsgLButtonDown = 0x201;
constexpr int kMsgLButtonUp = 0x202;
constexpr int kMsgLButtonDblClk = 0x203;
constexpr int kMsgRButtonDown = 0x204;
constexpr int kMsgRButtonUp = 0x205;
constexpr int kMsgRButtonDblClk = 0x206;
constexpr int kMsgMButtonDown = 0x207;
constexpr int kMsgMButtonUp = 0x208;
constexpr int kMsgMButtonDblClk = 0x209;

// The message number of a Qt event. A shortcut check (ShortcutOverride) counts as the key press
// it precedes, so that a swallowed key triggers no shortcut or menu either.
int MessageOfEvent(const QEvent& event);

// The hook: returns true when it handled the message, which is then swallowed.
using MessageHook = std::function<bool(int message)>;

class InputFilterSlot final : public QObject {
 public:
  // The one slot of the application; installed on the application object at first use.
  static InputFilterSlot& Instance();

  // The current hook (empty: none) and its replacement.
  const MessageHook& Hook() const { return hook_; }
  void SetHook(MessageHook hook) { hook_ = std::move(hook); }
  // Puts a saved hook back after a filter: the input queued meanwhile is delivered through the
  // filter first, so that a click made during an animation does not act once it has ended.
  void RestoreHook(MessageHook saved);
  // Runs the hook for one event as the application would; true when it was swallowed.
  bool Filter(QEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  InputFilterSlot();
  void EnsureInstalled();

  MessageHook hook_;
  bool installed_ = false;
};

}  // namespace platform
