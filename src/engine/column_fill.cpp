#include "engine/column_fill.h"

// The fill rules are not built yet: nothing is filled.
bool FillEmptyTableaus(EngineContext&) { return false; }
