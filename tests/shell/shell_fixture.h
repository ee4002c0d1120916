#pragma once
// The program started in a temporary program folder (its data files linked from the build's),
// with boxes answered, sounds recorded, virtual time and a fixed screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/run_state.h"
#include "platform/ini_file.h"
#include "platform/screen.h"
#include "shell/main_window.h"
#include "shell/shell_hooks.h"
#include "shell/startup.h"
#include "support/fakes.h"
#include "support/media_fakes.h"

class ShellTest : public ::testing::Test {
 public:
  testing_support::TempFolder folder;
  testing_support::RecordingDialogs dialogs;
  testing_support::RecordingSound sound;
  testing_support::VirtualClock clock;
  testing_support::TerminateGuard terminate;
  platform::ScreenInfo screen{1024, 768, 32, 1, 96};
  std::unique_ptr<RunState> rs;
  ShellHooks hooks;
  std::unique_ptr<TfrmMain> w;

  void SetUp() override {
    platform::SetScreenOverride(&screen);
    std::filesystem::create_directories(folder.File("DATA"));
    Link("GAMES.DAT");
    Link("TRV.RGF");
  }
  void TearDown() override {
    w.reset();
    FreeGlobals(rs);
    platform::SetScreenOverride(nullptr);
  }

  void Link(const std::string& name) {
    ASSERT_EQ(::symlink((std::string(MIRTELLO_PROGRAM_FOLDER) + "/" + name).c_str(), folder.File(name).c_str()), 0);
  }
  platform::IniFile Settings() const { return platform::IniFile(folder.File("DATA/Cfg.dat")); }
  void WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(folder.File("DATA"));
    folder.Write("DATA/Cfg.dat", text);
  }

  // Creation and the start-up routine, as the main block runs them (without the message loop).
  void Create() {
    rs = CreateGlobals(folder.path());
    w = std::make_unique<TfrmMain>(*rs, hooks);
    w->FormCreate();
    InitializeApplication(*w);
  }
  // The whole start, up to the first activation, with the window normal at 900 x 640.
  void Start(bool activate = true) {
    Settings().WriteString("Preference", "MainWindowState_Maximized", "N");
    Settings().WriteInteger("Preference", "MainWindowState_Width", 900);
    Settings().WriteInteger("Preference", "MainWindowState_Height", 640);
    Create();
    RestoreMainWindowPlacement(*w);
    ShowMainWindow(*w);
    if (activate) w->m_AppActivate();
  }
};
