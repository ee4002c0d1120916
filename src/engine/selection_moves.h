#pragma once
// The selection games: the press that selects cards, and the targets of the move executor that
// take a completed selection off the table and refill the columns.
#include "engine/engine_context.h"
#include "engine/table_press.h"

// "Selezionate_Dest": the selected cards to the discard pile.
bool RemoveSelectionToDiscard(EngineContext& engine);
// "Selezionate_Fila": one stock card to each empty column.
bool RefillEmptyColumnsFromStock(EngineContext& engine);
// "Stock_To_Pile_Monte_Carlo": the gaps between the columns closed, then refilled from the stock.
bool CloseColumnGapsAndRefill(EngineContext& engine);

// A press in a game whose SelectionGame is not 0; it never starts a drag. True when something
// was dealt or moved.
bool SelectionPress(EngineContext& engine, const TablePress& press);
