#pragma once
// The Memory games (special rules 36 to 39): cards turned one at a time, matched or turned
// back, and the counts of the result.
#include <string>

#include "engine/engine_context.h"

// A miss: MemoryMisses grows by one and every face-up column card is turned back, 200 ms apart.
void TurnMemoryCardsBack(EngineContext& engine);

// The sequence game: the length of the run turned so far on reserve 1. A card (three digits, or
// empty for none) is appended first; when it breaks the run, reserve 1 is emptied and the
// turned cards go back face down.
int MemorySequenceLength(EngineContext& engine, const std::string& cardText);

// The pair games (37: the same card of the other deck, 39: equal ranks): a face-down card is
// turned; the second turned card either takes both to the discard pile or turns both back.
bool MemoryTurnCard(EngineContext& engine, int card, int x, int y, int column);

// The match game: how many of columns 1 to 10 hold on their bottom the second-deck twin of the
// bottom card of the foundation of the same number; 0 while any of them is empty.
int CountMemoryMatches(const RunState& state);
