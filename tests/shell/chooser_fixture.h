#pragma once
// The program started with the game chooser, the player list and the per-game Autoplay switch
// filled in, forms answered by a script.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/catalog.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "platform/help.h"
#include "core/state.h"
#include "engine/statistics_store.h"
#include "shell/game_chooser.h"
#include "shell/game_switching.h"
#include "shell/players_form.h"
#include "shell_fixture.h"
#include "support/modal_fakes.h"

struct RecordingHelp final : platform::HelpSystem {
  RecordingHelp() { platform::SetHelpSystem(this); }
  ~RecordingHelp() override { platform::SetHelpSystem(nullptr); }
  void ShowTopic(const std::string& file, const std::string& window, int id) override {
    topics.push_back({file, window, id});
  }
  void ShowContents(const std::string&, const std::string&) override {}
  struct Topic {
    std::string file, window;
    int id;
  };
  std::vector<Topic> topics;
};

class ChooserTest : public ShellTest {
 public:
  testing_support::ScriptedModalRunner runner;

  // The whole start with the window normal at 900 x 640; the chooser does not open at the first
  // activation (a series file is reported).
  void StartWithChooser() {
    Settings().WriteString("Preference", "MainWindowState_Maximized", "N");
    Settings().WriteInteger("Preference", "MainWindowState_Width", 900);
    Settings().WriteInteger("Preference", "MainWindowState_Height", 640);
    Settings().WriteString("Preference", "Cards_Animate", "N");
    rs = CreateGlobals(folder.path());
    w = std::make_unique<TfrmMain>(*rs, hooks);
    FillChooserHooks(hooks, *w);
    hooks.seriesFileExists = [] { return true; };
    w->FormCreate();
    InitializeApplication(*w);
    RestoreMainWindowPlacement(*w);
    ShowMainWindow(*w);
    w->m_AppActivate();
  }
  int Game() const { return ReadSettingNumber(rs->settings, sb::GameNumber, -1); }
  std::string Player() const { return ReadSetting(rs->settings, sb::CurrentPlayer); }
  std::string Deal() const { return ReadSetting(rs->settings, sb::DealNumber); }
  bool Running() const { return GetStateFlag(rs->state, GameRunningFlag) == 1; }
  std::string GameName(int game) const {
    std::string name;
    GetGameName(rs->gamesCatalog, game, name);
    return TrimTrailingSpaces(name);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : dialogs.boxes) out.push_back(b.text);
    return out;
  }
  void Switch(int game) { SwitchGame(*w, game, GameName(game), Player(), false, 2); }
  // One win or loss of the game in the player's counters, as a deal that counts adds it.
  bool AddResult(int game, const std::string& player, bool won) {
    rs->gameObject.SetWord(mg::CountsForStatistics, 1);
    rs->gameObject.SetWord(mg::FirstMoveState, 1);
    return UpdateSingleGameCounters(*rs, *w, game, player, "01", false, won);
  }
  int Won(int game, const std::string& player) {
    SingleGameCounters counters;
    return ReadSingleGameCounters(*rs, *w, game, player, counters) ? counters.won : -1;
  }
};
