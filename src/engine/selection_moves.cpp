#include "engine/selection_moves.h"

// The selection games are not built yet: their presses and targets do nothing.
bool RemoveSelectionToDiscard(EngineContext&) { return false; }
bool RefillEmptyColumnsFromStock(EngineContext&) { return false; }
bool CloseColumnGapsAndRefill(EngineContext&) { return false; }
bool SelectionPress(EngineContext&, const TablePress&) { return false; }
