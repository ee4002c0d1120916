#include "engine/stack_rules.h"

#include <string>
#include <vector>

#include "core/cards.h"
#include "core/game_object.h"
#include "core/piles.h"
#include "engine/placement_context.h"
#include "engine/placement_rules.h"

namespace {

using placement::HoldsCard;
using placement::RowValue;

// The cells from the card to the top of its column or reserve.
std::vector<std::string> MovingStack(const RunState& state, int card) {
  std::vector<std::string> stack;
  GetStackFromCard(state.piles, state.gameParams, stack, card);
  return stack;
}

// Empty columns among the first TableauCount and empty reserves among the first ReserveCount.
int EmptyColumns(const RunState& state) {
  int q = 0;
  for (int k = 0; k < ActiveTableauCount(state.gameParams); ++k) q += !HoldsCard(placement::TableauText(state, k));
  return q;
}
int EmptyReserves(const RunState& state) {
  int r = 0;
  for (int k = 0; k < ActiveReserveCount(state.gameParams); ++k) r += !HoldsCard(placement::ReserveText(state, k));
  return r;
}

// Under rule -16: every cell below the card, or every cell above it, is an empty slot.
bool LiesAtColumnEnd(const std::string& pile, int card) {
  const int cells = placement::PileCards(pile);
  int at = -1;
  for (int k = 0; k < cells && at < 0; ++k)
    if (CellValue(pile, size_t(k)) == card) at = k;
  if (at < 0) return false;
  auto allEmpty = [&](int from, int to) {
    for (int k = from; k < to; ++k)
      if (pile.compare(size_t(k) * 3, 3, kEmptySlot) != 0) return false;
    return true;
  };
  return allEmpty(0, at) || allEmpty(at + 1, cells);
}

// Piles are grouped by ten (columns 1-10, 11-20, ...; the reserves are one group): every pile
// between pile k (0-based) and the outer end of its half of the group is empty.
bool OuterHalfEmpty(const RunState& state, const std::string& (*text)(const RunState&, int), int k) {
  const int start = k - k % 10;
  const int from = k % 10 <= 4 ? start : k + 1, to = k % 10 <= 4 ? k - 1 : start + 9;
  for (int n = from; n <= to; ++n)
    if (HoldsCard(text(state, n))) return false;
  return true;
}

}  // namespace

bool IsValidMovingSequence(const RunState& state, int card, int column) {
  const GameParamsT& p = state.gameParams;
  int build;
  switch (p[gp::StackSequenceRule]) {
    case 1: build = RowValue(p, gp::TableauBuildCodes, column); break;
    case 10: build = 0; break;
    case 11: build = 1; break;
    default: return true;
  }
  const std::vector<std::string> stack = MovingStack(state, card);
  for (size_t k = 1; k < stack.size(); ++k) {
    const int lower = CellValue(stack[k - 1], 0), upper = CellValue(stack[k], 0);
    if (!CanPlaceCard(state, int16_t(lower), int16_t(upper), int16_t(RowValue(p, gp::TableauBaseCodes, column)),
                      p[gp::FoundationBaseCodes.first], int16_t(RowValue(p, gp::TableauDirections, column)),
                      int16_t(build), false, RowValue(p, gp::TableauCornerRules, column) > 0, int16_t(column), false))
      return false;
  }
  return true;
}

bool CanMoveStackSize(RunState& state, int card, bool targetEmpty) {
  const std::vector<std::string> stack = MovingStack(state, card);
  state.gameObject.SetWord(mg::LiftedPileTop, stack.empty() ? 0 : CellValue(stack.back(), 0));
  const int count = int(stack.size());
  const int rule = state.gameParams[gp::StackMoveRule];
  switch (rule) {
    case -1: return true;
    case -12: return !stack.empty() && (count == 1 || CardRank(CellValue(stack.front(), 0)) == 13);
    case -13: {
      const int src = FindCardPile(state.piles, state.gameParams, card);
      if (!IsTableauPileCode(src)) return false;
      return count == 1 || count == placement::PileCards(placement::TableauText(state, src - 1));
    }
    case -15: return IsColumnGroupClear(state, card);
    case -16: {
      const int src = FindCardPile(state.piles, state.gameParams, card);
      if (IsTableauPileCode(src)) return LiesAtColumnEnd(placement::TableauText(state, src - 1), card);
      if (IsReservePileCode(src)) return LiesAtColumnEnd(placement::ReserveText(state, -src - 21), card);
      return false;
    }
    default: break;
  }
  const int q = EmptyColumns(state), r = EmptyReserves(state);
  int limit;
  if (rule >= 0) limit = rule;
  else if (rule == -5) limit = q == 0 ? r + 1 : (targetEmpty ? r + q : r + q + 1);
  else if (rule == -6) limit = q == 0 ? r + 1 : r + q;
  else limit = q == 0 ? 1 : q;
  return count <= limit;
}

bool IsColumnGroupClear(const RunState& state, int card) {
  const int src = FindCardPile(state.piles, state.gameParams, card);
  if (IsTableauPileCode(src)) return OuterHalfEmpty(state, placement::TableauText, src - 1);
  if (IsReservePileCode(src)) return OuterHalfEmpty(state, placement::ReserveText, -src - 21);
  return true;
}
