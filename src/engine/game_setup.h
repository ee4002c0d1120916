#pragma once
// Setting a game up when it is chosen, and starting a deal of it.
#include <cstdint>
#include <string>

#include "engine/engine_context.h"

// Coordinates written to every pile before the layout places the piles the game has.
constexpr int kAbsentStockPileCoord = kNoStockPile;
constexpr int kAbsentFoundationCoord = kNoFoundation;
constexpr int kAbsentTableauCoord = kNoTableau;
constexpr int kAbsentReserveCoord = kNoReserve;

// Prepares the current game (GameNumber) after it was chosen: loads its rule parameters, forces
// a smaller card size when the screen is too narrow for the chosen one (with its advice, once per
// run), reloads the card pictures when the size or the suit faces changed, marks every pile
// absent, sets the Autoplay and Hold-and-exit commands and lays the table out. False when the
// game's parameters could not be loaded (the loader has shown why; every parameter is then 0).
bool SetupGame(EngineContext& engine);
// The card-size part of SetupGame: on a screen too narrow for the size (or for the game's table
// size class) a smaller size is set, the user's own size and set kept in the saved fields until
// a game fits again; its advice is shown once per run, and only for the first forcing after a
// game switch (CardSizeCheck 0).
void FitCardSizeToScreen(EngineContext& engine);

// Starts a deal of the current game. deal 1 empties the piles and the history and deals (0 only
// resets the per-deal state); animate allows the deal animation (when the settings allow it too);
// newNumber 2 draws a new deal number, any other value deals the current one again; noDrawing
// leaves the table as it is on screen. Starts the clock and, with Autoplay on, plays what goes to
// the foundations. False, with no deal running, when nothing could be dealt.
bool StartNewGame(EngineContext& engine, int deal = 1, bool animate = true, int newNumber = 2, bool noDrawing = false);

// everything: every pile, the undo lists and the undo move records emptied; always the redo
// lists and records emptied and GameRunningFlag cleared. repaint paints the empty table and shows
// it.
void ClearAllPiles(EngineContext& engine, bool repaint, bool everything);

// The clock's text for an elapsed time: hours (not limited to a day), minutes and seconds with
// the locale's time separator, e.g. "0:00:00" or "26:03:09".
std::string ClockText(int64_t elapsedMs);
// Shows the elapsed time of the running game clock in the time label at once (nothing while the
// clock is stopped: the label keeps its last time). The main window's one-second tick calls it.
void RefreshTimeDisplay(EngineContext& engine);
