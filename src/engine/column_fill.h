#pragma once
// The automatic filling of empty columns (and some reserves) by the game's AutoFillRule.
#include "engine/engine_context.h"

// True when a pile was filled.
bool FillEmptyTableaus(EngineContext& engine);
