#pragma once
// The main window as the engine sees it when nothing is shown: benchmarks, tools and fuzz
// targets that play through the engine without a window.
#include <string>

#include "engine/main_window_port.h"

class QuietMainWindow final : public MainWindowPort {
 public:
  void UpdateMainCaption() override {}
  bool IsToolBarVisible(ToolBar) const override { return false; }
  void SetAutoplayButtonGlyph(ToolBar, const std::string&) override {}
  void SetAutoplayCommandEnabled(bool) override {}
  void SetAutoplayCommandChecked(bool) override {}
  void ShowScoreText(const std::string&) override {}
  void ShowTimeText(const std::string&) override {}
  void SetHoldAndExitEnabled(bool) override {}
  void InstallBlockInputFilter() override {}
  void InstallAnimationInputFilter() override {}
  void RestoreSavedMessageHook() override {}
  void BeginBusyCursor() override {}
  void EndBusyCursor() override {}
  void ShowAdvice(const std::string&, const std::string&, int) override {}
  void ShowMemoryEndDialog(bool) override {}
  void RefreshGameNodeIcons(int) override {}
  void OpenGameChooser() override {}
  void PlayWinningAnimation() override {}
  void CloseMainWindow() override {}
  void RefreshMainWindow() override {}
  void SetTableCursor(const QCursor&) override {}
};
