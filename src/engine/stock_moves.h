#pragma once
// The stock: its press on the table and its targets of the move executor.
#include <string>

#include "engine/engine_context.h"

// The targets beginning "Mazzo" ("Mazzo_Vis", "Mazzo_Waste", "Mazzo_Redeal"): cards from the
// stock to the waste or the discard pile, the redeal of the waste, and the counted passes of the
// games that redeal by pass. True when something was done or shown.
bool ExecuteStockMove(EngineContext& engine, const std::string& targetName);

// A left press on the stock ("Mazzo"), or on an empty or face-down waste ("Mazzo_Vis"); card is
// the pressed pile's top card (0 when empty). True when something was dealt. However many moves
// the press makes, it leaves one undo step.
bool PressStock(EngineContext& engine, const std::string& name, int card);

// The empty stock (or, in games without a stock pile, the empty waste) drawn pressed on the
// window, and EmptyStockPressed set: the release will complete the press.
void ShowEmptyStockPressed(EngineContext& engine);
// The same place drawn as it looks when it is not pressed, then a short pause. EmptyStockPressed
// is left to the caller.
void ShowEmptyStockNormal(EngineContext& engine);

// Passes through the stock remain: StockPass below StockPasses, or unlimited passes (-1).
bool PassesRemain(const RunState& state);
