#pragma once
// A main window for engine tests: it records every call the engine makes and answers the
// queries from settable fields.
#include <functional>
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
  void ShowScoreText(const std::string& text) override {
    scoreText = text;
    calls.push_back("score " + text);
  }
  void ShowTimeText(const std::string& text) override {
    timeText = text;
    calls.push_back("time " + text);
  }
  void SetHoldAndExitEnabled(bool enabled) override {
    holdAndExitEnabled = enabled;
    calls.push_back(enabled ? "HoldAndExit enabled" : "HoldAndExit disabled");
  }
  void InstallBlockInputFilter() override {
    filter = "block";
    calls.push_back("install block filter");
  }
  void InstallAnimationInputFilter() override {
    filter = "animation";
    calls.push_back("install animation filter");
  }
  void RestoreSavedMessageHook() override {
    filter = "saved";
    calls.push_back("restore saved hook");
  }
  void BeginBusyCursor() override {
    ++busyDepth;
    calls.push_back("busy cursor");
  }
  void EndBusyCursor() override {
    --busyDepth;
    calls.push_back("cursor restored");
  }
  void ShowAdvice(const std::string& text, const std::string& key, int page) override {
    advice.push_back({text, key, page});
    calls.push_back("advice " + key);
  }
  void ShowMemoryEndDialog(bool won) override { calls.push_back(won ? "memory dialog won" : "memory dialog lost"); }
  void RefreshGameNodeIcons(int gameNumber) override { calls.push_back("chooser icons " + std::to_string(gameNumber)); }
  void OpenGameChooser() override {
    calls.push_back("open chooser");
    if (onOpenChooser) onOpenChooser();
  }
  void PlayWinningAnimation() override {
    calls.push_back("winning animation");
    if (onWinningAnimation) onWinningAnimation();
  }
  void CloseMainWindow() override { calls.push_back("close main window"); }

  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

  struct Advice {
    std::string text;
    std::string key;
    int page = 0;
  };
  void SetTableCursor(const QCursor& cursor) override {
    cursorShape = cursor.shape();
    ++cursorChanges;
  }
  void RefreshMainWindow() override { calls.push_back("RefreshMainWindow"); }

  bool largeToolBarVisible = true;
  bool smallToolBarVisible = false;
  bool autoplayEnabled = true;
  bool autoplayChecked = false;
  std::vector<std::string> calls;
  std::string scoreText;
  std::string timeText;
  bool holdAndExitEnabled = true;
  std::string filter = "saved";  // the filter in place: "saved", "block" or "animation"
  int busyDepth = 0;             // busy cursors not yet ended
  std::vector<Advice> advice;
  // What happens while the chooser is open or the winning animation plays (a test's user).
  std::function<void()> onOpenChooser;
  std::function<void()> onWinningAnimation;
  Qt::CursorShape cursorShape = Qt::ArrowCursor;
  int cursorChanges = 0;
};

}  // namespace testing_support
