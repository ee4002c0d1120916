#pragma once
// May the dragged card (with the cards above it, for a stack) be put on this pile now?
#include <string>

#include "core/run_state.h"

// "Dest"n, "Fila"n or "Appogg"n; any other name gives false. The dragged item is a stack when
// DragStackHeight differs from CardHeight.
bool CanDropOnPile(RunState& state, int card, const std::string& name);
// Foundation or column index (0-based) of the given pile list.
bool CanDropOnFoundation(RunState& state, const PileList& piles, int index, int card);
bool CanDropOnTableau(RunState& state, const PileList& piles, int index, int card);
bool CanDropOnReserve(RunState& state, int index, int card);
// The waste as a drop target: a single card of the waste top's suit one rank apart (King and Ace
// neighbours), only when WasteDirection is 2 and WasteBuildCode is not 4.
bool CanDropOnWaste(const RunState& state, int card);
