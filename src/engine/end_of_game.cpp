#include "engine/end_of_game.h"

// Placeholders until the end of a deal is built: nothing is won, nothing is scored.
bool AllPilesEmpty(const RunState&) { return false; }
bool IsGameWon(const RunState&) { return false; }
int ComputeStandardScore(const RunState&) { return 0; }
void ComputeScore(EngineContext&) {}
void AddToScore(EngineContext&, int) {}
bool CheckFoundationSum(const RunState&, int& score) {
  score = -52;
  return false;
}
bool CheckGridSums(const RunState&, int& score) {
  score = -52;
  return false;
}
bool ConfirmQuitCurrentGame(EngineContext&, const std::string&) { return true; }
bool EndCurrentGame(EngineContext&) { return false; }
