#pragma once
// Queries of the special layouts that the placement rules ask: distinct suits on a group of
// foundations, orthogonal neighbours in a grid of columns and the jump over one column.
#include "core/run_state.h"

// The top cards of foundations f1..f4 (0-based) show no suit twice, the card taking the place
// of the foundation in the given slot (0 for f1 .. 3 for f4) or, for any other slot, joining
// them. Empty foundations and jokers count no suit.
bool SuitsAllDistinct(const RunState& state, int f1, int f2, int f3, int f4, int card, int slot);

// Positions a and b (0-based column indexes) are orthogonal neighbours in a grid w wide.
bool AreGridNeighbours(int a, int b, int w);

// A card moved from column s (1-based) to position t jumps over exactly one column that holds
// cards, in a grid of GridWidth columns; jumped is that column's position, else -1.
bool FindNeighbourCard(const RunState& state, int s, int t, int& jumped);
