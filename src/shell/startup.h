#pragma once
// The program's life: the shared state, the start-up routine run while the main window is
// created, the window's placement, and the main block.
#include <memory>
#include <string>

#include "core/run_state.h"
#include "engine/memory_games.h"  // CountMemoryMatches for the Memory result

class TfrmMain;
struct ShellHooks;

// The shared state of a run over the program folder (with its trailing separator), and its end;
// FreeGlobals also gives the resource library back.
std::unique_ptr<RunState> CreateGlobals(const std::string& programFolder);
void FreeGlobals(std::unique_ptr<RunState>& state);

// The start-up routine. A resource library, game-data file or settings file that cannot be
// used shows its box and ends the process with exit code 1 before anything is written.
void InitializeApplication(TfrmMain& window);
// Moves and sizes the window as the settings file says (maximized by default) and lays it out;
// the caller shows it (maximized when WindowStartsMaximized).
void RestoreMainWindowPlacement(TfrmMain& window);
// Shows the window in the state its placement gave it.
void ShowMainWindow(TfrmMain& window);

// The rules topic of a game (3000 + its number) in the help file's window "rules"; a game below
// 0 is the current one. Nothing for no game or a custom game.
constexpr int kRulesTopicBase = 3000;
void ShowRulesHelp(const RunState& rs, int game);

// The dialogs and services of the program that the main window calls.
void FillShellHooks(ShellHooks& hooks, TfrmMain& window);
// Of these, the game chooser, the player list and the per-game Autoplay switch.
void FillChooserHooks(ShellHooks& hooks, TfrmMain& window);

// The main block: the whole run; the process's exit code.
int ProgramMain(int argc, char** argv);
