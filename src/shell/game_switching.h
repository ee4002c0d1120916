#pragma once
// Switching to another game or player, the per-game Autoplay switch of the settings file, the
// stored game choice and the Customize dialog's showing.
#include <functional>
#include <memory>
#include <string>

class QDialog;
class QWidget;
class TfrmMain;
namespace platform {
class IniFile;
}

// The game choice TreeNum and TreePos that a switch outside the chooser stores.
constexpr int kChoiceCategoryAllGames = -30;
constexpr int kChoiceNoTreePosition = -1;

// The one way to another game or player: asks before a running deal is abandoned, ends it, makes
// the player current, sets the game up, applies its Autoplay switch and deals (newNumber as
// StartNewGame takes it). True once the running game could be abandoned, false when nothing was
// done. A game the catalogue does not hold (and a custom game the custom games file lacks) is
// never switched to.
bool SwitchGame(TfrmMain& w, int game, const std::string& gameName, const std::string& player, bool writeChoice,
                int newNumber);

// Preference / Game, Game_Name, Game_TreeNum and Game_TreePos, in that order.
void WriteGameChoice(platform::IniFile& file, int game, const std::string& gameName, int treeNum, int treePos);

// The per-game Autoplay switch (section Autoplay, used under Autoplay scope 2): the character of
// the game in Games, or Cust_nnnn for custom games; on unless it is "N".
bool ReadGameAutoplay(const platform::IniFile& file, int game);
// Games with the character of the game replaced (the text extended with "Y" first when it is
// too short).
std::string GamesWithAutoplay(std::string games, int game, char value);
// The command set to the game's stored switch, and the command's state stored for the game;
// both only while the command is enabled and the scope is 2.
void ApplyGameAutoplay(TfrmMain& w, int game);
void WriteGameAutoplay(TfrmMain& w, int game);

// The Customize dialog: created under the hourglass with the main window as owner, then shown
// modally and freed (the page is not used).
using FormFactory = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;
void ShowCustomizeDialog(QWidget* mainWindow, int page, const FormFactory& create);
