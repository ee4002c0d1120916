/*
 * Decides whether the dragged card or stack may go on a pile, without moving anything.
 * CanDropOnPile reads the pile's kind and number from its name, checks the number against the
 * active piles and hands a 0-based index to the test for that kind; the waste is asked through
 * CanDropOnWaste, as no name leads there. Foundations and columns leave rank and suit mostly to
 * CanPlaceCard and add their own limits, while reserves choose by rule code. The drag state must
 * be set before a call, since the height of the dragged item tells a single card from a stack.
 */
#include "engine/drop_rules.h"

#include "engine/placement_rules.h"
#include "engine/stack_rules.h"

namespace {

// Searching backwards from position 0 can match only at the start, so this is a plain prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool SingleCard(const RunState& state) { return state.drag.DragStackHeight == state.pictures.CardHeight; }

// A top card as the placement test takes it: -1 for an empty pile.
int TargetOf(const PileText& pile) { return pile.empty() ? -1 : TopCard(pile); }

}  // namespace

bool CanDropOnFoundation(RunState& state, const PileList& piles, int index, int card) {
  const GameParamsT& p = state.gameParams;
  if (!SingleCard(state)) return false;
  const PileText& pile = PileAt(piles, index);
  const int cells = int(CellCount(pile));
  const int build = p[gp::FoundationBuildCodes(index + 1)];
  // This foundation holds one card at most: a Queen, and only while it is empty.
  if (build == 10) return CardRank(card) == 12 && cells == 0;
  if (build == 22) {
    // The discard of Aces Up: a card goes when a higher card of its suit (Aces high) tops a column.
    if (CardRank(card) == 1) return false;
    // The card usually tops a column itself, but it cannot justify its own discard because its
    // rank is not above itself. A 9 goes when the Jack or the Ace of its suit tops another column.
    for (int i = 0; i < ActiveTableauCount(p); ++i) {
      const int top = TopCard(PileAt(state.piles.tableauPiles, i));
      if (top < 1 || CardSuit(top) != CardSuit(card)) continue;
      if (CardRank(top) > CardRank(card) || CardRank(top) == 1) return true;
    }
    return false;
  }
  // Build codes 20 and 29 are exempt from the general limit; code 20 gets its own limit of 52
  // cards at the end.
  if (cells >= p[gp::FoundationMaxCards] && build != 20 && build != 29) return false;
  const int base = p[gp::FoundationBaseCodes(index + 1)];
  if (!CanPlaceCard(state, int16_t(TargetOf(pile)), int16_t(card), int16_t(base), int16_t(base),
                    int16_t(p[gp::FoundationDirections(index + 1)]), int16_t(build), true, true, int16_t(index), true))
    return false;
  return build != 20 || cells < 52;
}

bool CanDropOnTableau(RunState& state, const PileList& piles, int index, int card) {
  const GameParamsT& p = state.gameParams;
  const PileText& pile = PileAt(piles, index);
  const int cells = int(CellCount(pile));
  int target = -1;
  if (cells > 0) {
    target = TopCard(pile);
    // A face-down top card blocks the column, except under special rule 40.
    if (target >= 1 && IsCardFaceDown(state.cardTable, target) && p[gp::SpecialRule] != 40) return false;
    const int most = p[gp::TableauMaxCards];
    // A limit of -1 means none; otherwise a column that already holds the limit takes no more.
    if (most != -1 && cells >= most) return false;
  }
  const int build = p[gp::TableauBuildCodes(index + 1)];
  bool ok = CanPlaceCard(state, int16_t(target), int16_t(card), int16_t(p[gp::TableauBaseCodes(index + 1)]),
                         int16_t(p[gp::FoundationBaseCodes(1)]), int16_t(p[gp::TableauDirections(index + 1)]),
                         int16_t(build), false, p[gp::TableauCornerRules(index + 1)] > 0, int16_t(index), true);
  const bool stack = !SingleCard(state);
  // With this build code a stack may only go to an empty column; single cards are not affected.
  if (build == 34 && stack && cells > 0) return false;
  if (ok && stack && p[gp::StackSequenceRule] != 0) ok = IsValidMovingSequence(state, card, index);
  // The size test for rule -5 concerns only stacks going to an empty column.
  if (ok && stack && p[gp::StackMoveRule] == -5 && cells == 0) ok = CanMoveStackSize(state, card, true);
  // Refuses the column whose top card is recorded as that of the lifted pile, whatever the tests
  // above said. A recorded 0 matches no card, which is how MoveCardToBestPile leaves it.
  if (cells > 0 && target == state.gameObject.Word(mg::LiftedPileTop)) return false;
  return ok;
}

bool CanDropOnReserve(RunState& state, int index, int card) {
  const GameParamsT& p = state.gameParams;
  // The index is checked here because the pile is taken straight from the array.
  if (index < 0 || index >= kReservePileCount) return false;
  const PileText& pile = state.piles.reservePiles[size_t(index)];
  const bool single = SingleCard(state), empty = pile.empty();
  // Codes 8 and 13 count the cards of reserve 1, whichever reserve carries the code.
  const size_t firstReserveCards = CellCount(state.piles.reservePiles[0]);
  const int rank = CardRank(card);
  // Not every code asks for a single card: 12 takes anything, while 85, 103 and 107 do not look at
  // the height. Code 8 takes a King while reserve 1 holds 0 to 2 cards, code 13 any single card
  // while it holds 0 to 4.
  switch (p[gp::ReserveRuleCodes(index + 1)]) {
    case 4: return false;
    case 8: return single && rank == 13 && firstReserveCards < 3;
    case 12: return true;
    case 85: return FindCardPile(state.piles, p, card) == kPileCodeWaste;
    case 13: return single && firstReserveCards < 5;
    case 88: return single && empty && rank == 11;
    case 89: return single && empty && rank == 12;
    case 90: return single && empty && rank == 13;
    case 103: return empty && IsColumnGroupClear(state, card);
    // Aces only, in alternating colours: the first may be of either colour, and a red Ace on top
    // then takes a black one.
    case 107: {
      if (rank != 1) return false;
      if (empty) return true;
      const int top = TopCard(pile);
      return top >= 1 && IsRedCard(top) != IsRedCard(card);
    }
    case 9: return single && empty && IsFaceCard(card);
    case 81:
      return single && empty && CanPlaceCard(state, -1, int16_t(card), -1, -1, -1, 81, true, true, int16_t(index), true);
    // Other codes act as a free cell: one card, and only when empty.
    default: return single && empty;
  }
}

bool CanDropOnWaste(const RunState& state, int card) {
  const GameParamsT& p = state.gameParams;
  if (p[gp::WasteBuildCode] == 4 || p[gp::WasteDirection] != 2 || !SingleCard(state)) return false;
  const int top = TopCard(state.piles.stockGroup[kWasteEntry]);
  // An empty waste takes nothing, since there is no suit to match.
  if (top < 1 || CardSuit(top) != CardSuit(card)) return false;
  const int rank = CardRank(card);
  return CardRank(top) == PrevRank(rank) || CardRank(top) == NextRank(rank);
}

bool CanDropOnPile(RunState& state, int card, const std::string& name) {
  const GameParamsT& p = state.gameParams;
  if (StartsWith(name, "Dest")) {
    const int n = PileNumberInName(name, 4);
    // Names count from 1 and indexes from 0, so "Dest1" asks for index 0; a number of 0 or above
    // the active count is refused before any pile is read.
    return n >= 1 && n <= ActiveFoundationCount(p) && CanDropOnFoundation(state, state.piles.foundationPiles, n - 1, card);
  }
  if (StartsWith(name, "Fila")) {
    const int n = PileNumberInName(name, 4);
    return n >= 1 && n <= ActiveTableauCount(p) && CanDropOnTableau(state, state.piles.tableauPiles, n - 1, card);
  }
  if (StartsWith(name, "Appogg")) {
    const int n = PileNumberInName(name, 6);
    return n >= 1 && n <= ActiveReserveCount(p) && CanDropOnReserve(state, n - 1, card);
  }
  return false;
}
