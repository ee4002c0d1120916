#pragma once
// What the engine asks of the main window. The shell implements it; tests record the calls.
// Engine code that needs more of the main window adds its calls here.
#include <string>

#include <QCursor>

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

  // Runs the clock tick at once: the time label shows the current game time and is repainted.
  virtual void RefreshTimeDisplay() = 0;
  // The screen cursor over the table (the drag cursor while a card is dragged).
  virtual void SetTableCursor(const QCursor& cursor) = 0;
};
