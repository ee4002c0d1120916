#pragma once
// Whether a lifted stack may travel: it must itself be a sequence by the game's
// StackSequenceRule, and small enough by its StackMoveRule.
#include "core/run_state.h"

// The stack from the card to the top of its column or reserve obeys, pair by pair, the build
// rule that StackSequenceRule names, under the rules of the given column (0-based).
bool IsValidMovingSequence(const RunState& state, int card, int column);

// The stack from the card is small enough to move (targetEmpty: the drop target is an empty
// column). Sets LiftedPileTop to the stack's top card.
bool CanMoveStackSize(RunState& state, int card, bool targetEmpty);

// The card may leave its group of columns (or of reserves): every pile between it and the
// outer end of its half of the group is empty.
bool IsColumnGroupClear(const RunState& state, int card);

