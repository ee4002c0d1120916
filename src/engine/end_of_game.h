#pragma once
// The end of a deal: the won test and the score selected by the special-rule code, the question
// before a running deal is abandoned, and the end of a deal (won or abandoned).
#include <string>

#include "engine/deal.h"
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

// The length of the sequence turned so far on reserve 1 in the Memory sequence game: a lone Ace
// is 1; from two cards on, the bottom card and the cards that follow it each one rank higher.
int MemorySequenceOnReserve(const RunState& state);

// The deal's scoring: AddToScore and ComputeScore of the engine.
class EngineDealScoring final : public DealScoring {
 public:
  explicit EngineDealScoring(EngineContext& engine) : engine_(engine) {}
  void AddToScore(int units) override { ::AddToScore(engine_, units); }
  void ComputeScore() override { ::ComputeScore(engine_); }

 private:
  EngineContext& engine_;
};

// Whether the running deal may be abandoned; asks the question (default "Quit this game?") when
// the settings want it and an unwon deal runs.
bool ConfirmQuitCurrentGame(EngineContext& engine, const std::string& question = {});
// Ends the running deal; returns whether it ended won. Does nothing and returns false when no
// deal runs.
//
// After a win: the "Won" sound and the winning animation, then the table is cleared and the game
// chooser opens, unless a new deal started meanwhile; a close asked for during the celebration
// closes the main window afterwards instead.
bool EndCurrentGame(EngineContext& engine);
// The same when the program closes: the clock stops and the chooser's icons are brought up to
// date, but there is no celebration, no clearing and no chooser.
bool EndCurrentGameAtShutDown(EngineContext& engine);
