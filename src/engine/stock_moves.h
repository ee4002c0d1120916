#pragma once
// The stock: its press on the table and its targets of the move executor.
#include <string>

#include "engine/engine_context.h"

// The targets beginning "Mazzo" ("Mazzo_Vis", "Mazzo_Waste", "Mazzo_Redeal"): cards from the
// stock to the waste or the discard pile, and the redeal of the waste. True when carried out.
bool ExecuteStockMove(EngineContext& engine, const std::string& targetName);

// A left press on the stock ("Mazzo"), or on an empty or face-down waste ("Mazzo_Vis"); card is
// the pressed pile's top card (0 when empty). True when something was dealt.
bool PressStock(EngineContext& engine, const std::string& name, int card);

// The empty stock drawn as it looks when it is not pressed.
void ShowEmptyStockNormal(EngineContext& engine);
