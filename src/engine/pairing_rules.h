#pragma once
// Pairing, pyramid and grid rules.
#include "engine/engine_context.h"

// The card is the top card of a column 1..TableauCount or a reserve 1..ReserveCount.
bool IsTopOfTableauOrReserve(const RunState& state, int card);

// After a jump from column code source onto column target (0-based) in the jump grid: the card
// jumped over goes to the discard pile.
bool RemoveNeighbourPair(EngineContext& engine, int source, int target);
