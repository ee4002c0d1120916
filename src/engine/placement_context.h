#pragma once
// Inside the placement test: the ten arguments, the values derived from them and the few reads
// of the game state that the rules make. Shared by the frame and the build-code rules.
#include <cstdint>
#include <string>

#include "core/cards.h"
#include "core/game_params.h"
#include "core/piles.h"
#include "core/run_state.h"

namespace placement {

// The reads of the game state that every rule goes through: pile texts by 0-based index (an
// index outside its list reads as an empty pile), where a card lies, and the drag.
const std::string& FoundationText(const RunState& state, int k);
const std::string& TableauText(const RunState& state, int k);
const std::string& ReserveText(const RunState& state, int k);
const std::string& StockText(const RunState& state);
const std::string& WasteText(const RunState& state);
int CardPileCode(const RunState& state, int card);  // FindCardPile
int SpecialRuleCounterOf(const RunState& state);
bool SingleCardDragged(const RunState& state);

// The suit relation of the common test.
enum class Relation { None, SameSuit, SameColour, AlternateColour, RefuseCard };

// A rule's answer, or the instruction to finish with the common test under a relation.
struct Ruling {
  bool common;
  bool answer;
  Relation relation;
};
constexpr Ruling Accept{false, true, Relation::None};
constexpr Ruling Refuse{false, false, Relation::None};
constexpr Ruling Answer(bool b) { return b ? Accept : Refuse; }
constexpr Ruling Common(Relation r) { return {true, false, r}; }

class Context {
 public:
  Context(const RunState& state, int targetCard, int movingCard, int pileBaseCode, int baseRank, int directionCode,
          int buildCode, bool foundationFlag, bool cornerFlag, int pileIndex, bool dragFlag);

  // The arguments.
  int t, m, baseCode, baseRank, direction, build;
  bool foundation, corner, drag;
  int i;
  // Derived values.
  int rt, rm;
  bool empty() const { return t <= 0; }  // 0 at deal time, -1 for a drop
  bool sameSuit() const { return CardSuit(t) == CardSuit(m); }
  bool sameColour() const { return IsRedCard(t) == IsRedCard(m); }
  bool up() const { return rm == rt + 1; }
  bool down() const { return rm == rt - 1; }
  bool kingOnAce() const { return rt == 1 && rm == 13; }
  bool aceOnKing() const { return rt == 13 && rm == 1; }
  bool oneApartWrapping() const { return up() || down() || kingOnAce() || aceOnKing(); }

  // The PileCode of the moving card, looked up once when a rule needs it.
  int src() const;
  bool fromTableau() const { return IsTableauPileCode(src()); }
  bool fromReserve() const { return IsReservePileCode(src()); }
  bool fromWaste() const { return src() == kPileCodeWaste; }

  // Pile texts by 0-based index; an index outside its list reads as an empty pile.
  const std::string& foundationPile(int k) const { return FoundationText(state_, k); }
  const std::string& tableauPile(int k) const { return TableauText(state_, k); }
  const std::string& reservePile(int k) const { return ReserveText(state_, k); }
  const std::string& stockPile() const { return StockText(state_); }
  const std::string& wastePile() const { return WasteText(state_); }

  int param(int index) const { return state_.gameParams[index]; }
  int foundationCount() const { return ActiveFoundationCount(state_.gameParams); }
  int tableauCount() const { return ActiveTableauCount(state_.gameParams); }
  int reserveCount() const { return ActiveReserveCount(state_.gameParams); }
  int specialRuleCounter() const { return SpecialRuleCounterOf(state_); }
  bool singleCardDragged() const { return SingleCardDragged(state_); }
  const RunState& state() const { return state_; }

 private:
  const RunState& state_;
  mutable int src_ = 0;
  mutable bool srcKnown_ = false;
};

// Entry k (0-based) of a per-pile row of the rule parameters; 0 outside the row.
inline int RowValue(const GameParamsT& params, gp::PileRow row, int k) {
  return (k >= 0 && k < row.count) ? params[row.first + k] : 0;
}

// Cells of a pile text.
inline int PileCards(const std::string& pile) { return int(pile.size() / 3); }
inline bool HoldsCard(const std::string& pile) { return pile.size() >= 3; }
inline int CardUnderTop(const std::string& pile) {
  return pile.size() >= 6 ? CellValue(pile, pile.size() / 3 - 2) : 0;
}
inline int SecondCard(const std::string& pile) { return CellValue(pile, 1); }

// The moving card's suit is not yet on top of a foundation of this one's group of four.
bool SuitJoinsGroup(const Context& c);

// The common test: the empty-pile rule, then the suit relation and the direction test.
bool CommonTest(const Context& c, Relation relation);
// The rules of build codes 14 to 61 and 70 to 121 (any other code: the common test).
Ruling BuildCodes14To61(const Context& c);
Ruling BuildCodes70To121(const Context& c);

}  // namespace placement
