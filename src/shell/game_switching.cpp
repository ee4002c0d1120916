/*
 * Moves the main window to another game or player and keeps the per-game Autoplay letters and the
 * stored game choice in the settings file. A switch checks the game first, then ends the running
 * deal, stores the new player and game, sets the game up, applies its Autoplay letter and deals.
 * The steps share the settings store and the state flags, so each one relies on what the previous
 * one has written.
 */
#include "shell/game_switching.h"

#include <QCheckBox>
#include <QDialog>
#include <QToolButton>

#include <vector>

#include "core/catalog.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/state.h"
#include "engine/end_of_game.h"
#include "engine/game_setup.h"
#include "platform/busy_cursor.h"
#include "platform/ini_file.h"
#include "platform/modal.h"
#include "shell/game_chooser.h"
#include "shell/main_window.h"

namespace {

std::string CustomAutoplayKey(int game) { return "Cust_" + IntToZeroPadded(game, 4); }

constexpr int kPerGameAutoplayScope = 2;

// Guards both reading and writing of the letters, so a disabled command or another scope leaves
// the stored letters untouched.
bool PerGameAutoplay(TfrmMain& w) {
  return w.mnuAutoPlay->isEnabled() && w.rs.gameObject.Word(mg::AutoplayScope) == kPerGameAutoplayScope;
}

// Whether the game can be played: a catalogue game, or a custom game of the custom games file.
bool GameExists(const RunState& rs, int game) {
  if (game < 0) return false;
  if (game < kFirstCustomGame) {
    std::string name;
    GetGameName(rs.gamesCatalog, game, name);
    return !TrimTrailingSpaces(name).empty();
  }
  // The loader fills all four lists together, but the numbers alone decide here; a file that does
  // not load counts as holding no game.
  std::vector<std::string> names, rules;
  std::vector<int> numbers, bases;
  if (!LoadCustomGames(rs.gamesCatalog, names, numbers, bases, rules)) return false;
  for (int n : numbers)
    if (n == game) return true;
  return false;
}

}  // namespace

bool SwitchGame(TfrmMain& w, int game, const std::string& gameName, const std::string& player, bool writeChoice,
                int newNumber) {
  RunState& rs = w.rs;
  EngineContext& engine = w.Engine();
  if (!GameExists(rs, game)) return false;
  platform::BusyCursor cursor;
  // GameExists has refused negative numbers, so the fallback -1 differs from game and a first
  // choice counts as a change.
  const bool gameChanged = ReadSettingNumber(rs.settings, sb::GameNumber, -1) != game;
  const bool playerChanged = ReadSetting(rs.settings, sb::CurrentPlayer) != player;
  // The same game and player are still dealt again when no deal is running.
  if (!gameChanged && !playerChanged && GetStateFlag(rs.state, GameRunningFlag)) return false;
  if (!ConfirmQuitCurrentGame(engine)) return false;
  if (EndCurrentGame(engine)) return true;  // the won game had its celebration and the chooser

  if (playerChanged) {
    WriteSetting(rs.settings, sb::CurrentPlayer, player);
    SettingsFile(rs.settings).WriteString(ini::Preference, "UserDefault", player);
    w.UpdateMainCaption();
    if (TfrmOpenGame* chooser = ExistingGameChooser(w); chooser && chooser->chkWonLost->isChecked())
      chooser->chkWonLostClick();
  }
  TMainGame& g = rs.gameObject;
  if (gameChanged || g.Word(mg::CardSizeCheck) == 2) g.SetWord(mg::CardSizeCheck, 0);
  WriteSetting(rs.settings, sb::GameNumber, std::to_string(game));
  WriteSetting(rs.settings, sb::GameName, gameName);
  if (gameChanged) {
    // Cleared before the set-up, so that a failed set-up does not leave the abandoned deal marked
    // as running. The result is still true then, because the old game is already gone.
    SetStateFlag(rs.state, GameRunningFlag, 0);
    if (!SetupGame(engine)) {
      // Nothing can be dealt from parameters that did not load (the loader has said why).
      w.NoteGameSetUp(-1);
      w.EnableGameCommands(false);
      return true;
    }
    w.NoteGameSetUp(game);
  }
  if (!w.tbNew->isEnabled()) w.EnableGameCommands(true);
  // Comes after the commands are enabled, because PerGameAutoplay does nothing while the menu
  // command is disabled.
  if (gameChanged) ApplyGameAutoplay(w, game);
  StartNewGame(engine, 1, true, newNumber, false);
  if (writeChoice) {
    platform::IniFile file = SettingsFile(rs.settings);
    WriteGameChoice(file, game, gameName, kChoiceCategoryAllGames, kChoiceNoTreePosition);
  }
  return true;
}

void WriteGameChoice(platform::IniFile& file, int game, const std::string& gameName, int treeNum, int treePos) {
  file.WriteInteger(ini::Preference, "Game", game);
  file.WriteString(ini::Preference, "Game_Name", gameName);
  file.WriteInteger(ini::Preference, "Game_TreeNum", treeNum);
  file.WriteInteger(ini::Preference, "Game_TreePos", treePos);
}

bool ReadGameAutoplay(const platform::IniFile& file, int game) {
  if (game >= kFirstCustomGame) {
    const std::string value = file.ReadString(ini::Autoplay, CustomAutoplayKey(game), "Y");
    // The first character decides, so a missing or empty value means on.
    return value.empty() || value[0] != 'N';
  }
  if (game < 0) return true;
  const std::string games = file.ReadString(ini::Autoplay, "Games", "");
  return size_t(game) >= games.size() || games[size_t(game)] != 'N';
}

std::string GamesWithAutoplay(std::string games, int game, char value) {
  if (game < 0) return games;
  // Grows with room to spare: with 3 characters and game 5, 6 >= 3 extends the text to 15
  // characters, the new ones "Y", and then index 5 is set. The text is not shortened, since it
  // grows just when its size is at most game + 1.
  if (size_t(game) + 1 >= games.size()) games.resize(size_t(game) + 10, 'Y');
  games[size_t(game)] = value;
  return games;
}

void ApplyGameAutoplay(TfrmMain& w, int game) {
  if (!PerGameAutoplay(w)) return;
  const bool wanted = ReadGameAutoplay(SettingsFile(w.rs.settings), game);
  const bool down = w.tbAutoPlay->isChecked();
  if (wanted == down) return;
  // The command's click inverts the check: it is set to the opposite of the wish first.
  w.rs.autoplay.checked = !wanted;
  // The click also passes on the game number found in the settings for storing, so SwitchGame has
  // to write the new number before it comes here.
  w.SetAutoplayCommandChecked(!wanted);
  w.mnuAutoPlayClick();
}

void WriteGameAutoplay(TfrmMain& w, int game) {
  if (!PerGameAutoplay(w) || game < 0) return;
  const char value = w.tbAutoPlay->isChecked() ? 'Y' : 'N';
  platform::IniFile file = SettingsFile(w.rs.settings);
  if (game >= kFirstCustomGame) {
    file.WriteString(ini::Autoplay, CustomAutoplayKey(game), std::string(1, value));
    return;
  }
  file.WriteString(ini::Autoplay, "Games", GamesWithAutoplay(file.ReadString(ini::Autoplay, "Games", ""), game, value));
}

void ShowCustomizeDialog(QWidget* mainWindow, int /*page*/, const FormFactory& create) {
  if (!create) return;
  std::unique_ptr<QDialog> form;
  {
    // The inner block ends the busy cursor before the dialog is shown.
    platform::BusyCursor busy;
    form = create(mainWindow);
  }
  if (form) platform::RunModal(*form);
}
