#pragma once
// The one placement test of play: may this card be placed on this pile now? It reads the piles,
// the rule parameters, SpecialRuleCounter and whether a single card is dragged, all through the
// given state, and changes nothing (one start rule shows a box for a joker).
#include <cstdint>

#include "core/run_state.h"

// TargetCard is the top card of the target pile or the empty marker: 0 when the deal asks, -1
// for every other caller. For a stack, MovingCard is its bottom card. PileIndex is 0-based.
bool CanPlaceCard(const RunState& state, int16_t TargetCard, int16_t MovingCard, int16_t PileBaseCode,
                  int16_t BaseRank, int16_t DirectionCode, int16_t BuildCode, bool FoundationFlag, bool CornerFlag,
                  int16_t PileIndex, bool DragFlag);

// The start rules Q (81), T (84), U (85) and Z (90): the rank, the colour balance and, for T, U
// and Z, no suit twice among the started foundations of the same start code.
bool CanStartFoundation(const RunState& state, int startCode, int movingCard);

// CornerRule 2 of a column: a 2 on an Ace when the column builds up or either way, a Queen on a
// King when it builds down.
bool CheckCornerRuleEnds(const RunState& state, int targetCard, int movingCard, int column);

// The further test of build codes 99 and 100; it adds no condition of its own.
bool ExtraPlacementCheck();
