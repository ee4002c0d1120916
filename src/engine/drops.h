#pragma once
// Drops: the candidate piles under a dragged card, the drop with its flight, and the automatic
// move that offers a card to the piles in a fixed order.
#include <array>

#include "engine/engine_context.h"
#include "platform/geometry.h"

// A candidate pile: its PileKind (2 waste, 4 column, 5 foundation, 6 reserve; -1 or 0 none) and
// its 0-based index.
struct DropCandidate {
  int kind = 0;
  int index = 0;
  bool operator==(const DropCandidate&) const = default;
};
using DropCandidates = std::array<DropCandidate, 4>;

// The piles the dragged rectangle overlaps, best overlap first (at equal overlap the larger kind,
// then the larger index), at most four; candidates not found keep what the caller set. True when
// one was found.
bool FindDropTargets(const RunState& state, const platform::Rect& dragged, DropCandidates& out);

// Drops card over the rectangle: with targetKind -1 on the best accepting pile under it,
// otherwise only on the given pile. liftFirst: the card was not picked up yet. True when a pile
// took it.
bool DropCardAt(EngineContext& engine, int card, const platform::Rect& dragged, bool liftFirst, bool animate,
                bool autoplayMove, int targetKind, int targetIndex);
// One candidate.
bool DropOnPile(EngineContext& engine, int card, const platform::Rect& dragged, bool liftFirst, bool animate,
                bool autoplayMove, int kind, int index);

// The automatic move: foundations, columns holding cards, empty columns, reserves, the waste, as
// allowed. True when the card moved.
bool MoveCardToBestPile(EngineContext& engine, int card, const platform::Rect& rect, bool tryFoundations,
                        bool tryReserves, bool tryTableau, bool autoplayMove, bool single);
