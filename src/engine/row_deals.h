#pragma once
// Row deals from the stock onto the columns and reserves.
#include <string>

#include "engine/engine_context.h"

// "Add_Tableaus", "Add_Tableaus_Last", "Add_Tableau_"n, "Add_Reserves", "Add_Reserve_"n and
// "Fill_Tableaus"; the move executor calls it only while the stock holds cards. True when the
// name was taken for a row deal.
bool ExecuteRowDeal(EngineContext& engine, const std::string& targetName);

// After the first move of a deal in games that fill their empty columns then.
void TriggerFillTableaus(EngineContext& engine);
