#include "engine/pairing_rules.h"

bool IsTopOfTableauOrReserve(const RunState& state, int card) {
  if (card < 1) return false;
  const PileStore& piles = state.piles;
  for (int i = 0; i < ActiveTableauCount(state.gameParams); ++i)
    if (TopCard(PileAt(piles.tableauPiles, i)) == card) return true;
  for (int i = 0; i < ActiveReserveCount(state.gameParams); ++i)
    if (TopCard(PileAt(piles.reservePiles, i)) == card) return true;
  return false;
}

// The jump grid's removal is not built yet.
bool RemoveNeighbourPair(EngineContext&, int, int) { return false; }
