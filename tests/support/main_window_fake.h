#pragma once
// A main window for engine tests: it records every call the engine makes and answers the
// queries from settable fields.
#include <string>
#include <vector>

#include "engine/main_window_port.h"

namespace testing_support {

class RecordingMainWindow : public MainWindowPort {
 public:
  void UpdateMainCaption() override { calls.push_back("UpdateMainCaption"); }
  bool IsToolBarVisible(ToolBar bar) const override {
    return bar == ToolBar::Small ? smallToolBarVisible : largeToolBarVisible;
  }
  void SetAutoplayButtonGlyph(ToolBar bar, const std::string& bitmapName) override {
    calls.push_back(std::string(bar == ToolBar::Small ? "tbAutoPlay1" : "tbAutoPlay") + " glyph " + bitmapName);
  }
  void SetAutoplayCommandEnabled(bool enabled) override {
    autoplayEnabled = enabled;
    calls.push_back(enabled ? "Autoplay enabled" : "Autoplay disabled");
  }
  void SetAutoplayCommandChecked(bool checked) override {
    autoplayChecked = checked;
    calls.push_back(checked ? "Autoplay checked" : "Autoplay unchecked");
  }
  void RefreshTimeDisplay() override { ++timeRefreshes; }
  void SetTableCursor(const QCursor& cursor) override {
    cursorShape = cursor.shape();
    ++cursorChanges;
  }

  bool largeToolBarVisible = true;
  bool smallToolBarVisible = false;
  bool autoplayEnabled = true;
  bool autoplayChecked = false;
  std::vector<std::string> calls;
  int timeRefreshes = 0;
  Qt::CursorShape cursorShape = Qt::ArrowCursor;
  int cursorChanges = 0;
};

}  // namespace testing_support
