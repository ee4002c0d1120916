#pragma once
// Column groups and completed sequences.
#include "engine/engine_context.h"

// A complete run on top of column (0-based) goes to the first empty foundation that takes only
// completed runs. Always false.
bool RemoveCompletedSequence(EngineContext& engine, int column);
