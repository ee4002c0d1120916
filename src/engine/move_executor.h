#pragma once
// Every change of the card layout during play: ExecuteMove carries out a move its caller has
// already judged allowed, given the card and the name of the target.
#include <array>
#include <string>

#include "engine/engine_context.h"

// The opening-move rule of games whose first move must take a column card to a foundation: true
// at once unless FirstMoveToFoundation is 1 and no move was made yet. Then false when the card
// lies in no column or targetName is neither empty nor a "Dest" name; otherwise every kind that is
// not a foundation becomes -1 and the answer is true.
bool CanFillTableaus(const RunState& state, int movedCard, const std::string& targetName, std::array<int, 4>& kinds);

// Carries out a move: "Dest"n, "Dest_Autoplay"n, "Fila"n, "Appogg"n, "Waste", "Stock02", the stock
// targets (names beginning "Mazzo"), the row deals ("Add_Tableau"..., "Add_Reserve"...,
// "Fill_Tableaus", "Add_Tableaus_Last") and the selection targets ("Selezionate_Dest",
// "Selezionate_Fila", "Stock_To_Pile_Monte_Carlo"). True when the target was carried out. A
// placing target whose pile number lies outside the game's piles is refused and changes nothing.
// May be called again from inside itself; each call is a complete move of its own.
bool ExecuteMove(EngineContext& engine, int movedCard, const std::string& targetName);
