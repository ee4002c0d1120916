#include "engine/column_groups.h"

// Completed runs are not taken off yet.
bool RemoveCompletedSequence(EngineContext&, int) { return false; }
