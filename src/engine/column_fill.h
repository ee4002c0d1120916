#pragma once
// The automatic filling of empty columns (and some reserves) by the game's AutoFillRule.
#include <string>

#include "engine/engine_context.h"

// Source codes of a refill.
constexpr int kFillFromStock = 0;
constexpr int kFillFromWaste = 1;
constexpr int kFillFromPile = -1;  // reserve 1 or a column

// Applies the game's fill rule; true when a pile was filled. The refills leave no undo steps of
// their own: they belong to the move that emptied the pile.
bool FillEmptyTableaus(EngineContext& engine);

// One refill: card flies from (x, y) onto the named column ("Fila"n) or reserve ("Appogg"n) of
// 0-based index and moves there as a single card; source is one of the codes above. Nothing for
// a card below 1. True when the card moved.
bool MoveStockCardToPile(EngineContext& engine, const std::string& name, int index, int x, int y, int card,
                         int source);

// The grid fill: card fills the empty slot (0-based cell) of the named column.
void FillGridSlotFromStock(EngineContext& engine, const std::string& name, int index, int slot, int x, int y,
                           int card, int source);
