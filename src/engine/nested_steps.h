#pragma once
// Undo steps of moves made for one action of the player: the follow-on moves fold into the
// action's own step.
#include "core/run_state.h"
#include "presentation/draw_context.h"

// The steps on the undo side.
int UndoStepCount(const PileStore& store);
// Deletes the last undo step when the side holds more steps than before (a nested move that was
// refused recorded nothing, and the player's own step must stay).
void DeleteNestedStep(PileStore& store, int stepsBefore);
// Folds every step recorded since stepsBefore into the first of them, which holds the position
// before the action.
void FoldStepsSince(PileStore& store, int stepsBefore);

// After a follow-on move that was refused once its card had been lifted and flown: the table is
// drawn again from the piles, so that no picture of the flight is left.
void RedrawTableFromPiles(DrawContext& dc);
