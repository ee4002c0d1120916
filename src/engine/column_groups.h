#pragma once
// Column groups and completed sequences.
#include "engine/engine_context.h"

// A complete run of 13 cards on top of column (0-based) goes card by card to the first empty
// foundation that takes only completed runs (base codes R, S, _, a, b), or to the discard pile
// when that foundation has no place on the table. The moves fold into the step of the move that
// completed the run. Always false.
bool RemoveCompletedSequence(EngineContext& engine, int column);

// The groups of seven columns (1-7, 8-14, 15-21), by a 0-based column index 0..20.
// Exactly one column of the index's group holds cards.
bool IsSingleColumnInGroup(const RunState& state, int column);
// Closes the index's group up to the left, keeping the order of its columns.
void CompactColumnGroup(EngineContext& engine, int column);

// Moves the whole source column (0-based) onto the end of the target column, bottom card first,
// so that the cards keep their order.
void ShiftColumnInto(EngineContext& engine, int source, int target);
