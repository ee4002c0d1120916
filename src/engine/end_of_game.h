#pragma once
// The end of a deal: the won test and the score selected by the special-rule code, the question
// before a running deal is abandoned, and the end of a deal (won or abandoned).
#include <string>

#include "engine/engine_context.h"

// Stock, waste, every used column and every used reserve empty (foundations and the discard
// pile are not looked at); under special rule 4 a column of empty slots counts as empty.
bool AllPilesEmpty(const RunState& state);
// The won test of the current game's special rule.
bool IsGameWon(const RunState& state);

// The standard score of the current position (0 unless the scoring system is "01").
int ComputeStandardScore(const RunState& state);
// Computes the score of the current position, shows it and stores it as CurrentScore (not under
// special rules 9 and 59).
void ComputeScore(EngineContext& engine);
// Adds 5 points per unit (the deal-time moves to the foundations).
void AddToScore(EngineContext& engine, int units);
// The sum puzzles: solved or not, with the score they give (23 or 48 when solved, else -52).
bool CheckFoundationSum(const RunState& state, int& score);
bool CheckGridSums(const RunState& state, int& score);

// Whether the running deal may be abandoned; asks the question (default "Quit this game?") when
// the settings want it and an unwon deal runs.
bool ConfirmQuitCurrentGame(EngineContext& engine, const std::string& question = {});
// Ends the running deal; returns whether it ended won. Does nothing and returns false when no
// deal runs.
bool EndCurrentGame(EngineContext& engine);
