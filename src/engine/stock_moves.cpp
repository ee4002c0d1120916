#include "engine/stock_moves.h"

// The stock deals are not built yet: a stock target or press deals nothing.
bool ExecuteStockMove(EngineContext&, const std::string&) { return false; }
bool PressStock(EngineContext&, const std::string&, int) { return false; }
void ShowEmptyStockNormal(EngineContext&) {}
