#pragma once
// What the engine asks of the main window. The shell implements it; tests record the calls.
// Engine code that needs more of the main window adds its calls here.
#include <string>

#include <QCursor>

#include "platform/clock.h"

class MainWindowPort {
 public:
  // The two tool bars: the large one (pnlTB, button tbAutoPlay) and the small one (pnlTB1,
  // button tbAutoPlay1).
  enum class ToolBar { Large, Small };

  virtual ~MainWindowPort() = default;

  // Rebuilds the window caption, which shows the deal number.
  virtual void UpdateMainCaption() = 0;

  // The Autoplay command: the menu item mnuAutoPlay and one button on each tool bar.
  virtual bool IsToolBarVisible(ToolBar bar) const = 0;
  // Loads the named picture of the resource library into the bar's Autoplay button.
  virtual void SetAutoplayButtonGlyph(ToolBar bar, const std::string& bitmapName) = 0;
  // Enables or disables the menu item and both buttons, then repaints both buttons.
  virtual void SetAutoplayCommandEnabled(bool enabled) = 0;
  // Shows the engine's Autoplay switch as the menu item's check mark.
  virtual void SetAutoplayCommandChecked(bool checked) = 0;

  // The score label (lblScore) and the time label (lblTempo): the text is shown and the label
  // repainted at once (also inside busy loops).
  virtual void ShowScoreText(const std::string& text) = 0;
  virtual void ShowTimeText(const std::string& text) = 0;
  // Enables or disables the command mnuHoldAndExit.
  virtual void SetHoldAndExitEnabled(bool enabled) = 0;

  // The application-wide input filter. The block filter swallows key presses (shortcuts too) and
  // left and right button presses. The animation filter swallows key presses and every mouse
  // button press (also on the window frame where the platform reports one), and each of them
  // stops the winning animation (clears WinAnimationRunningFlag). RestoreSavedMessageHook puts
  // back the filter the application had at start-up.
  virtual void InstallBlockInputFilter() = 0;
  virtual void InstallAnimationInputFilter() = 0;
  virtual void RestoreSavedMessageHook() = 0;

  // The busy cursor (hourglass) over whatever the screen cursor is, and that cursor put back.
  // The engine calls them in pairs.
  virtual void BeginBusyCursor() = 0;
  virtual void EndBusyCursor() = 0;

  // The advice box with its picture page; nothing is shown when the key of the settings file's
  // section Show_Messages is "N".
  virtual void ShowAdvice(const std::string& text, const std::string& key, int page) = 0;
  // The Memory result dialog of the game that ended, shown modally (rules 36 to 39 only).
  virtual void ShowMemoryEndDialog(bool won) = 0;
  // The game chooser: the won and lost icons of the game's nodes (only while its "Show won and
  // lost" box is ticked), and opening it for the next game as the Open command does.
  virtual void RefreshGameNodeIcons(int gameNumber) = 0;
  virtual void OpenGameChooser() = 0;
  // Runs the winning animation (PlayWinningAnimation of the table drawing) until its time is up
  // or the animation filter stops it (WinAnimationRunningFlag is set for its whole run).
  virtual void PlayWinningAnimation() = 0;
  // Closes the main window through its ordinary close path (the close held back during the
  // winning animation).
  virtual void CloseMainWindow() = 0;

  // The screen cursor over the table (the drag cursor while a card is dragged).
  virtual void SetTableCursor(const QCursor& cursor) = 0;
  // Repaints the whole main window at once (after a message box was closed over it).
  virtual void RefreshMainWindow() = 0;
};

// The block filter for the lifetime of the object. At its end the input that came meanwhile is
// handled once through the filter, and so swallowed, before the saved hook goes back: busy loops
// handle no events, so without this the queued presses would reach the table afterwards.
class BlockInputScope {
 public:
  explicit BlockInputScope(MainWindowPort& window) : window_(window) { window_.InstallBlockInputFilter(); }
  ~BlockInputScope() {
    platform::GetClock().ProcessMessages();
    window_.RestoreSavedMessageHook();
  }
  BlockInputScope(const BlockInputScope&) = delete;
  BlockInputScope& operator=(const BlockInputScope&) = delete;

 private:
  MainWindowPort& window_;
};

// The busy cursor for the lifetime of the object (or until End).
class BusyCursorScope {
 public:
  explicit BusyCursorScope(MainWindowPort& window) : window_(window) { window_.BeginBusyCursor(); }
  ~BusyCursorScope() { End(); }
  void End() {
    if (active_) window_.EndBusyCursor();
    active_ = false;
  }
  BusyCursorScope(const BusyCursorScope&) = delete;
  BusyCursorScope& operator=(const BusyCursorScope&) = delete;

 private:
  MainWindowPort& window_;
  bool active_ = true;
};
