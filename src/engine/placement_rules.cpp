#include "engine/placement_rules.h"

#include <array>

#include "core/cards.h"
#include "core/helpers.h"
#include "engine/grid_queries.h"
#include "engine/placement_context.h"

namespace placement {
namespace {

bool RelationHolds(const Context& c, Relation relation) {
  switch (relation) {
    case Relation::SameSuit: return c.sameSuit();
    case Relation::SameColour: return c.sameColour();
    case Relation::AlternateColour: return !c.sameColour();
    case Relation::RefuseCard: return false;
    case Relation::None: break;
  }
  return true;
}

// Every started foundation's bottom card has the moving card's rank.
bool StartedFoundationsShareRank(const Context& c, int& started) {
  started = 0;
  for (int k = 0; k < c.foundationCount(); ++k) {
    const std::string& f = c.foundationPile(k);
    if (!HoldsCard(f)) continue;
    ++started;
    if (CardRank(BottomCard(f)) != c.rm) return false;
  }
  return true;
}

// What may start an empty pile, by its PileBaseCode.
bool EmptyPileAccepts(const Context& c) {
  const int code = c.baseCode;
  switch (code) {
    case -1: return true;
    case 81:
    case 84:
    case 85:
    case 90: return CanStartFoundation(c.state(), code, c.m);
    case 82:
    case 83: return false;  // filled only by a completed sequence
    case 86: return c.singleCardDragged();
    case 87: return c.src() == 0 || c.src() < -30;
    case 88: return c.src() <= 0;
    case 92:
    case 93: {
      int started = 0;
      if (!StartedFoundationsShareRank(c, started)) return false;
      return code == 92 || started > 0 || c.fromReserve();
    }
    case 96: {
      if (c.fromTableau()) return false;
      for (int k = 0; k < c.reserveCount(); ++k)
        if (HoldsCard(c.reservePile(k))) return c.fromReserve();
      return c.fromWaste();
    }
    default: return c.rm == code || c.baseRank == -1;
  }
}

bool ColumnHasCornerRule2(const Context& c) {
  return RowValue(c.state().gameParams, gp::TableauCornerRules, c.i) == 2;
}

}  // namespace

bool CommonTest(const Context& c, Relation relation) {
  if (c.rt <= 0) return EmptyPileAccepts(c);
  if (!RelationHolds(c, relation)) return false;

  bool answer = false;
  if (c.direction == 1 || c.direction == 2) {
    if (c.foundation) {
      if (c.rt == 13) {
        answer = c.rm == 1 && c.baseCode != 1;
        if (c.direction == 1) return answer;
      }
    } else if (ColumnHasCornerRule2(c)) {
      answer = CheckCornerRuleEnds(c.state(), c.t, c.m, c.i);
    } else {
      if (c.rt == c.baseRank && !c.corner) return false;
      if (c.rt == 13) {
        if (c.rm == 1) return true;
        answer = false;
      }
    }
    if (c.up()) answer = true;
  }
  if (c.direction != 0 && c.direction != 2) return answer;
  if (c.direction == 2 && answer) return true;

  if (c.foundation) {
    if (c.rt == 1) return c.rm == 13 && c.baseCode != 13;
  } else if (ColumnHasCornerRule2(c)) {
    answer = CheckCornerRuleEnds(c.state(), c.t, c.m, c.i);
  } else {
    const bool aceBarrier = c.rt == 1 && (c.baseRank == 81 || c.baseRank == 82 || c.baseRank == 83);
    if ((c.rt == c.baseRank || aceBarrier) && !c.corner) return false;
    if (c.rt == 1) return c.rm == 13;
  }
  if (c.down()) answer = true;
  return answer;
}

namespace {

// The foundations of this one's group of four (1-4 or 5-8).
int FirstOfGroup(const Context& c) { return c.i <= 3 ? 0 : 4; }

// An empty foundation of a group of four must not repeat a suit of the group.
bool SuitNewInGroup(const Context& c) {
  const int first = FirstOfGroup(c);
  return SuitsAllDistinct(c.state(), first, first + 1, first + 2, first + 3, c.m, c.i - first);
}

}  // namespace

bool SuitJoinsGroup(const Context& c) {
  const int first = FirstOfGroup(c);
  return SuitsAllDistinct(c.state(), first, first + 1, first + 2, first + 3, c.m, -1);
}

namespace {

Ruling Dispatch(const Context& c) {
  const int code = c.build;
  if (code <= 3) {
    switch (code) {
      case 0: return Common(Relation::SameSuit);
      case 1: return Common(Relation::SameColour);
      case 3: return Common(Relation::AlternateColour);
      default: return Common(Relation::None);
    }
  }
  switch (code) {
    case 4:
    case 5: return Refuse;
    case 6: return Common(Relation::RefuseCard);
    case 7:
      if (c.drag) return Answer(c.empty() && !HoldsCard(c.stockPile()));
      return Common(Relation::None);
    case 11:
      if (c.rm == 12 && (c.rt == 13 || c.rt == 11)) return Refuse;
      return Common(Relation::SameSuit);
    case 12: return Accept;
    case 21:
      if (!c.empty() && c.sameSuit()) return Refuse;
      return Common(Relation::None);
    case 24:
      if ((c.rm == 12 && c.rt == 13) || (c.rm == 13 && c.rt == 12)) return Refuse;
      if (!c.sameSuit()) return Refuse;  // an empty target counts as hearts
      return Common(Relation::None);
    case 27:
      if (c.src() <= -1 && c.src() >= -30) return Refuse;
      return Common(Relation::AlternateColour);
    case 82:
      if (HoldsCard(c.stockPile()) || HoldsCard(c.wastePile())) return Refuse;
      if (HoldsCard(c.foundationPile(c.i)) ? !c.sameSuit() : !SuitJoinsGroup(c)) return Refuse;
      return Common(Relation::None);
    case 96:
      if (!HoldsCard(c.foundationPile(c.i)) && !SuitNewInGroup(c)) return Refuse;
      return Common(Relation::SameSuit);
    default: break;
  }
  if (code >= 14 && code <= 61) return BuildCodes14To61(c);
  if (code >= 70 && code <= 121) return BuildCodes70To121(c);
  return Common(Relation::None);
}

}  // namespace
}  // namespace placement

bool CanPlaceCard(const RunState& state, int16_t TargetCard, int16_t MovingCard, int16_t PileBaseCode,
                  int16_t BaseRank, int16_t DirectionCode, int16_t BuildCode, bool FoundationFlag, bool CornerFlag,
                  int16_t PileIndex, bool DragFlag) {
  using namespace placement;
  if (TargetCard == MovingCard) return false;
  const Context c(state, TargetCard, MovingCard, PileBaseCode, BaseRank, DirectionCode, BuildCode, FoundationFlag,
                  CornerFlag, PileIndex, DragFlag);

  const int stockFirst = c.param(gp::StockFirstRule);
  if ((stockFirst == 1 && FoundationFlag) || stockFirst == 2 || stockFirst == 3) {
    if ((HoldsCard(c.stockPile()) || HoldsCard(c.wastePile())) && c.src() > 0) return false;
  }

  const Ruling r = Dispatch(c);
  return r.common ? CommonTest(c, r.relation) : r.answer;
}

bool CanStartFoundation(const RunState& state, int startCode, int movingCard) {
  const int rm = CardRank(movingCard);
  if ((startCode == 81 || startCode == 85) && rm != 1) return false;
  if (startCode == 84 && rm != 13) return false;
  if (startCode == 90 && rm != 2) return false;

  const placement::Context c(state, -1, movingCard, startCode, -1, -1, -1, true, true, 0, false);
  std::array<int, 16> group{};
  int n = 0;
  for (int k = 0; k < c.foundationCount(); ++k)
    if (state.gameParams[gp::FoundationBaseCodes.first + k] == startCode) group[size_t(n++)] = k;

  int red = 0, black = 0;
  std::array<int, 4> suits{};
  auto countCard = [&](int card, bool countSuit) {
    (IsRedCard(card) ? red : black) += 1;
    if (!countSuit) return;
    if (IsJoker(card)) {
      ShowInfoMessage("Error suit - 1");
      return;
    }
    const int s = CardSuit(card);
    if (s >= 0 && s <= 3) ++suits[size_t(s)];
  };
  countCard(movingCard, true);

  const bool distinctSuits = startCode == 84 || startCode == 85 || startCode == 90;
  for (int g = 0; g < n; ++g) {
    const std::string& f = c.foundationPile(group[size_t(g)]);
    if (!placement::HoldsCard(f)) continue;
    countCard(BottomCard(f), distinctSuits);
    if (red > n / 2 || black > n / 2) return false;
    if (distinctSuits)
      for (int s : suits)
        if (s > 1) return false;
  }
  return true;
}

bool CheckCornerRuleEnds(const RunState& state, int targetCard, int movingCard, int column) {
  if (placement::RowValue(state.gameParams, gp::TableauCornerRules, column) != 2) return false;
  const int direction = placement::RowValue(state.gameParams, gp::TableauDirections, column);
  const int rt = CardRank(targetCard), rm = CardRank(movingCard);
  if (rt == 1) return (direction == 1 || direction == 2) && rm == 2;
  if (rt == 13) return rm == 12 && direction == 0;
  return false;
}

bool ExtraPlacementCheck() { return true; }
