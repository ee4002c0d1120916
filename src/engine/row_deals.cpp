#include "engine/row_deals.h"

// The row deals are not built yet: they deal nothing.
bool ExecuteRowDeal(EngineContext&, const std::string&) { return false; }
void TriggerFillTableaus(EngineContext&) {}
