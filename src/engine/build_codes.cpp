// The build codes with a rule of their own: each a short rule written for one or a few games.
#include "core/cards.h"
#include "engine/grid_queries.h"
#include "engine/placement_context.h"
#include "engine/placement_rules.h"
#include "engine/stack_rules.h"

namespace placement {
namespace {

int RowValue(const Context& c, gp::PileRow row, int k) { return placement::RowValue(c.state().gameParams, row, k); }

// Steps that wrap past the King by the remainder of 13. A joker target (rank 100) takes no
// part in rank arithmetic.
bool WrappedStep(const Context& c, int step) {
  if (IsJoker(c.t)) return false;
  return c.rm == c.rt + step || c.rm == (c.rt + step) % 13;
}

bool IsQueenOrKing(int card) { return CardRank(card) == 12 || CardRank(card) == 13; }

bool FromColumns(const Context& c, int first, int last) { return c.src() >= first && c.src() <= last; }

// Some column of first..last (1-based) is empty.
bool SomeColumnEmpty(const Context& c, int first, int last) {
  for (int n = first; n <= last; ++n)
    if (!HoldsCard(c.tableauPile(n - 1))) return true;
  return false;
}

// Every column of first..last (0-based) is empty.
bool ColumnsEmpty(const Context& c, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (HoldsCard(c.tableauPile(k))) return false;
  return true;
}

// Codes 72 and 75: foundations on which jokers stand in for cards.
bool JokerFoundation(const Context& c) {
  const std::string& pile = c.foundationPile(c.i);
  const int baseCode = RowValue(c, gp::FoundationBaseCodes, c.i);
  int b = baseCode;
  if (b == -2) {
    for (int k = 0; k < c.foundationCount(); ++k) {
      const std::string& f = c.foundationPile(k);
      if (!HoldsCard(f)) continue;
      if (!IsJoker(BottomCard(f))) {
        b = CardRank(BottomCard(f));
        break;
      }
      if (PileCards(f) >= 2) {
        b = CardRank(SecondCard(f)) - 1;
        break;
      }
    }
  }

  if (IsJoker(c.m)) return HoldsCard(pile) || c.build == 75;

  bool accept = false;
  const int top = TopCard(pile);
  if (!HoldsCard(pile)) {
    accept = c.rm == b || b == -2;
  } else if (IsJoker(top)) {
    if (PileCards(pile) == 1) {
      accept = b == -2 || (b > 0 && (c.rm == b || c.rm == b + 1));
    } else {
      const int under = CardUnderTop(pile), ru = CardRank(under);
      accept = CardSuit(c.m) == CardSuit(under) &&
               (c.rm == ru + 2 || c.rm == ru + 1 || (baseCode != 1 && ru == 13 && (c.rm == 2 || c.rm == 1)));
    }
  } else {
    const int rtop = CardRank(top);
    accept = CardSuit(c.m) == CardSuit(top) && (c.rm == rtop + 1 || (baseCode != 1 && rtop == 13 && c.rm == 1));
    if (!accept) {
      // The lowest joker of the pile decides what would have followed it.
      for (int k = 0; k < PileCards(pile); ++k) {
        if (!IsJoker(CellValue(pile, size_t(k)))) continue;
        accept = k == 0 ? c.rm == b : c.rm == CardRank(CellValue(pile, size_t(k - 1))) + 1;
        break;
      }
    }
  }
  if (accept && c.foundationCount() == 4) accept = SuitsAllDistinct(c.state(), 0, 1, 2, 3, c.m, c.i);
  return accept;
}

// Suit that follows in the cycle hearts, clubs, diamonds, spades.
int NextInSuitCycle(int suit) {
  switch (suit) {
    case 0: return 2;
    case 2: return 1;
    case 1: return 3;
    case 3: return 0;
    default: return -2;
  }
}

// Code 91: the step that the first foundation of two or more cards has set.
int FoundationStep(const Context& c) {
  for (int k = 0; k < c.foundationCount(); ++k) {
    const std::string& f = c.foundationPile(k);
    if (PileCards(f) < 2) continue;
    const int bottom = CardRank(BottomCard(f)), second = CardRank(SecondCard(f));
    int d = second - bottom;
    if (d < 0) {
      if (bottom == 13 && second == 1) d = 1;
      else if (bottom == 13 && second == 2) d = 2;
      else if (bottom == 12 && second == 1) d = 2;
    }
    return d;
  }
  return 0;
}

}  // namespace

Ruling BuildCodes14To61(const Context& c) {
  const int code = c.build;
  const std::string& col = c.tableauPile(c.i);
  const std::string& found = c.foundationPile(c.i);
  switch (code) {
    case 14:
    case 15:
    case 16: return Answer(WrappedStep(c, code - 12));
    case 17:
    case 18:
    case 19:
    case 33:
      if (c.fromTableau() && (code != 18 || HoldsCard(col))) return Refuse;
      if (code == 19 && c.fromReserve()) return Refuse;
      if (code == 33 && PileCards(col) >= 2) return Refuse;
      return Accept;
    case 20: return Answer(c.up() || (c.empty() && c.rm == 1) || c.aceOnKing());
    case 23:
      if (HoldsCard(c.wastePile()) || c.empty()) return Refuse;
      return Answer(c.sameSuit() && c.up());
    case 25:
    case 61: {
      if (c.empty()) return Common(Relation::None);
      const int step = c.direction == 1 ? 2 : -2;
      if (!c.sameSuit()) return Refuse;
      return Answer(c.rm == c.rt + step || (code == 61 && ((c.rt == 13 && c.rm == 2) || (c.rt == 12 && c.rm == 1))));
    }
    case 26:
      if (c.empty()) {
        const int base = RowValue(c, gp::TableauBaseCodes, c.i);
        return Answer(base == -1 || (base == 13 && c.rm == 13));
      }
      if (PileCards(col) >= 3) return Refuse;
      return Answer(c.up() || c.down());
    case 28:
    case 60:
      if (c.rt <= 0) return Accept;
      return Answer((c.up() || c.down()) && (code == 28 || c.sameSuit()));
    case 29: {
      if (c.empty()) return Answer(CanStartFoundation(c.state(), c.baseCode, c.m));
      if (!c.sameSuit()) return Refuse;
      const int n = PileCards(found);
      if (n <= 12) return Answer(c.up());
      if (n == 13) return Answer(c.rm == 13);
      return Answer(c.down());
    }
    case 30:
      if (c.kingOnAce() || c.aceOnKing()) return Refuse;
      if (!c.empty() && !c.sameSuit()) return Refuse;
      if (PileCards(col) <= 1) return Answer(c.up() || c.down());
      return Answer(CardRank(CardUnderTop(col)) > c.rt ? c.down() : c.up());
    case 31:
      if (c.rt == 1) return Refuse;
      return Answer(c.sameSuit() && c.down());
    case 32:
      if (c.rt == 13) return Refuse;
      return Answer(c.sameSuit() && c.up());
    case 34:
      if (c.empty()) return Common(Relation::None);
      return Answer(c.down());
    case 35:
      if (c.empty()) return Common(Relation::None);
      return Answer(c.oneApartWrapping());
    case 36:
      if (c.empty()) return Answer(c.rm == c.baseRank && (c.i == 0 || HoldsCard(c.foundationPile(c.i - 1))));
      return Answer(c.down() || c.kingOnAce());
    case 37:
      if (c.empty()) return Common(Relation::None);
      if (c.rm == 13 && PileCards(c.foundationPile(0)) >= 48) return Accept;
      return Answer(!IsJoker(c.t) && c.rm == (2 * c.rt) % 13);
    case 38:
      if (HoldsCard(c.wastePile())) return Refuse;
      if (c.t < 0) return Answer(c.rm == 13);
      return Answer(PileCards(col) == 1 && CardRank(TopCard(col)) == 13 && !IsQueenOrKing(c.m));
    case 39:
      if (c.t < 0) return Answer(c.rm == 1);
      if (IsQueenOrKing(c.m)) return Refuse;
      return Answer(c.up());
    case 40: {
      if (PileCards(c.stockPile()) + PileCards(c.wastePile()) == 1) return Accept;
      const int v = c.specialRuleCounter() % 13;
      return Answer(c.rm == v || (v == 0 && c.rm == 13));
    }
    case 41:
      if (c.empty()) return Answer(c.rm == RowValue(c, gp::FoundationBaseCodes, c.i) && SuitJoinsGroup(c));
      return Answer(c.sameSuit() && WrappedStep(c, 2));
    case 42:
      if (!c.sameSuit() || !c.up()) return Refuse;
      if (c.rm != 13) return Accept;
      return Answer(c.i + 6 <= 15 && CardRank(TopCard(c.foundationPile(c.i + 6))) == 13);
    case 43: return Answer(c.sameSuit() && c.rm == c.rt + 2);
    case 44:
      if (c.t < 0) return Answer(c.rm == 1);
      if (c.rm == 13) return Refuse;
      return Answer(c.up());
    case 45:
      if (HoldsCard(c.wastePile())) return Refuse;
      if (c.t < 0) return Answer(c.rm == 13);
      if (c.rm == 13) return Refuse;
      if (PileCards(col) == 1) return Accept;
      return Answer(c.down());
    case 46:
    case 49:
    case 51:
      if (c.empty()) {
        if (c.rm != RowValue(c, gp::FoundationBaseCodes, c.i)) return Refuse;
        if (code != 46 && !HoldsCard(col)) return Refuse;
        return Answer(code != 51 || CardSuit(BottomCard(col)) == CardSuit(c.m));
      }
      return Answer(c.up() && !IsQueenOrKing(c.m));
    case 47:
    case 50:
    case 52:
      if (c.empty()) {
        if (c.rm != RowValue(c, gp::FoundationBaseCodes, c.i)) return Refuse;
        if (code == 47 || c.i < 8) return Accept;
        const std::string& partner = c.tableauPile(c.i - 8);
        if (!HoldsCard(partner)) return Refuse;
        return Answer(code != 52 || CardSuit(BottomCard(partner)) == CardSuit(c.m));
      }
      return Answer((c.down() || c.kingOnAce()) && c.rm != 12);
    case 48:
      if (HoldsCard(c.wastePile())) return Refuse;
      if (c.t < 0) return Answer(c.rm == 12);
      return Answer(PileCards(col) == 1 && CardRank(TopCard(col)) == 12 && c.rm != 12);
    case 53:
      if (c.i != 0 && PileCards(c.foundationPile(0)) != 13) return Refuse;
      if (c.empty()) return Answer(c.rm == RowValue(c, gp::FoundationBaseCodes, c.i));
      return Answer(c.up() || c.aceOnKing());
    case 54:
      if (c.empty()) {
        if (c.fromReserve() || c.fromTableau()) return Refuse;
        const int base = RowValue(c, gp::TableauBaseCodes, c.i);
        return Answer(c.rm == base || base == -1);
      }
      return Answer(c.down() || (RowValue(c, gp::TableauCornerRules, c.i) == 1 && c.kingOnAce()));
    case 55: {
      bool ok;
      if (c.empty()) {
        const int base = RowValue(c, gp::TableauBaseCodes, c.i);
        ok = c.rm == base || base == -1;
      } else {
        ok = c.up() && c.sameColour();
      }
      if (!ok) return Refuse;
      const int waste = PileCards(c.wastePile());
      if (waste == 1) return Answer(c.fromWaste());
      return Answer(waste == 0);
    }
    case 56:
      if (c.empty()) return Refuse;
      return Answer(c.rm == c.rt && c.fromTableau() && c.src() - 1 >= c.i);
    default: return Common(Relation::None);
  }
}

Ruling BuildCodes70To121(const Context& c) {
  const int code = c.build;
  const std::string& col = c.tableauPile(c.i);
  const std::string& found = c.foundationPile(c.i);
  // The grid rules move cards between columns only.
  const bool fromGridColumn = c.src() >= 1 && c.src() <= c.tableauCount();
  switch (code) {
    case 70: {
      const int w = c.param(gp::GridWidth);
      if (HoldsCard(col) || !fromGridColumn || w <= 0) return Refuse;
      const int q = c.src() - 1, place = (c.i + 1) % w;
      bool sideways;
      if (place == 1) sideways = q == c.i + 1;
      else if (place == 0) sideways = q == c.i - 1;
      else sideways = q == c.i + 1 || q == c.i - 1;
      return Answer(sideways || q == c.i - w || q == c.i + w);
    }
    case 71: {
      int jumped = -1;
      return Answer(!HoldsCard(col) && fromGridColumn && FindNeighbourCard(c.state(), c.src(), c.i, jumped));
    }
    case 72:
    case 75: return Answer(JokerFoundation(c));
    case 73: return Answer(c.rm == c.i + 1);
    case 76:
      if (!HoldsCard(col)) return Accept;
      return Answer(c.rm < c.rt);
    case 77:
      if (!HoldsCard(found)) return Answer(c.rm == 1);
      return Answer(c.rm == PileCards(found) / 4 + 1);
    case 78:
      if (!HoldsCard(found)) return Answer(c.rm == 1);
      if (c.rt == 13) return Answer(c.rm == 1);
      return Answer(c.sameSuit() && c.up());
    case 79: {
      const bool rank = HoldsCard(found) ? (c.up() || c.aceOnKing()) : c.rm == RowValue(c, gp::FoundationBaseCodes, c.i);
      if (!rank) return Refuse;
      const bool last = PileCards(found) == 12;
      if (c.fromReserve()) return Answer(last && -c.src() - 21 == c.i);
      return Answer(!last);
    }
    case 80:
      if (c.fromTableau()) return Refuse;
      if (!HoldsCard(col)) return Accept;
      return Answer(c.sameSuit() && c.oneApartWrapping());
    case 81:
      if (c.fromTableau() || c.fromReserve()) return Refuse;
      if (!HoldsCard(c.reservePile(c.i))) return Accept;
      return Answer(c.sameSuit() && c.oneApartWrapping());
    case 83: {
      if (!c.down() && !c.kingOnAce()) return Refuse;
      if (CardRank(TopCard(found)) != c.i + 1) return Accept;
      return Answer(c.i == 6 && PileCards(found) != 13);
    }
    case 86:
    case 87:
      if (c.t == -1) return Answer(code == 87 || c.rm == 1);
      return Answer((code == 86 ? c.up() : c.down()) && CardSuit(c.m) == NextInSuitCycle(CardSuit(c.t)));
    case 91: {
      const int d = FoundationStep(c);
      if (d == 0)
        return Answer(c.up() || c.rm == c.rt + 2 || (c.rt == 13 && (c.rm == 1 || c.rm == 2)) ||
                      (c.rt == 12 && c.rm == 1));
      return Answer(c.rm == c.rt + d || (d == 1 && c.aceOnKing()) ||
                    (d == 2 && ((c.rt == 13 && c.rm == 2) || (c.rt == 12 && c.rm == 1))));
    }
    case 92: return Answer(c.rm == 1);
    case 93: {
      const int b = RowValue(c, gp::TableauBaseCodes, c.i);
      if (PileCards(col) == 1 && CardRank(TopCard(col)) != b) {
        // Only a lone card of the base rank, from another column whose own base is this card's rank.
        if (c.rm != b || !c.fromTableau() || c.src() - 1 == c.i) return Refuse;
        return Answer(PileCards(c.tableauPile(c.src() - 1)) == 1 &&
                      RowValue(c, gp::TableauBaseCodes, c.src() - 1) == CardRank(TopCard(col)));
      }
      if (!HoldsCard(col)) return Answer(c.rm == b);
      const int top = TopCard(col);
      return Answer(CardRank(BottomCard(col)) == b && CardSuit(c.m) == CardSuit(top) && c.rm == CardRank(top) + 3);
    }
    case 94:
      if (!HoldsCard(col)) {
        if (c.fromTableau()) return Refuse;
        if (c.fromWaste()) {
          for (int k = 0; k < c.reserveCount(); ++k)
            if (HoldsCard(c.reservePile(k))) return Refuse;
        }
        return Accept;
      }
      return Answer(!c.sameColour() && c.down());
    case 95:
      if (!HoldsCard(found)) return Answer(c.rm == 1);
      return Answer(c.sameSuit() && c.up());
    case 97: {
      if (!HoldsCard(found)) return Answer(c.rm == RowValue(c, gp::FoundationBaseCodes, c.i));
      if (PileCards(found) >= 12) return Refuse;
      const int n = c.foundationCount() / 2;
      const std::string& partner = c.foundationPile(c.i - n);
      if (c.i < n || !HoldsCard(partner)) return Refuse;  // no partner pile
      int v = CardRank(BottomCard(partner)) + CardRank(TopCard(found));
      if (v > 13) v -= 13;
      return Answer(c.rm == v);
    }
    case 98:
      if (!HoldsCard(found)) return Answer(c.rm == RowValue(c, gp::FoundationBaseCodes, c.i));
      return Answer(c.sameSuit() && (c.up() || (c.rt == 1 && c.rm == 7)));
    case 99:
      if (!FromColumns(c, 1, 8)) return Refuse;
      if (!(HoldsCard(found) ? c.sameSuit() && c.up() : c.rm == 1)) return Refuse;
      return Answer(ExtraPlacementCheck());
    case 100: {
      bool source;
      if (c.i >= 0 && c.i <= 7) source = FromColumns(c, 9, 16);
      else if (c.i >= 8 && c.i <= 15) source = FromColumns(c, 17, 24);
      else if (c.i >= 16 && c.i <= 23) source = FromColumns(c, 25, 32);
      else if (c.i >= 24 && c.i <= 31) source = c.fromWaste();
      else source = false;
      if (!source || !HoldsCard(col) || c.sameColour() || !c.down()) return Refuse;
      return Answer(ExtraPlacementCheck());
    }
    case 101: {
      if (!IsColumnGroupClear(c.state(), c.m)) return Refuse;
      const int within = c.i % 10;
      if (!HoldsCard(col)) {
        if (within == 4) return Answer(ColumnsEmpty(c, c.i - 4, c.i));
        if (within == 5) return Answer(ColumnsEmpty(c, c.i, c.i + 4));
        return Refuse;
      }
      const int start = c.i - within;
      if (within <= 4 ? !ColumnsEmpty(c, start, c.i - 1) : !ColumnsEmpty(c, c.i + 1, start + 9)) return Refuse;
      return Answer(c.sameSuit() && c.oneApartWrapping());
    }
    case 102: {
      if (!IsColumnGroupClear(c.state(), c.m)) return Refuse;
      int direction = -1;  // none yet; 1 up, 0 down
      for (int k = 0; k < c.foundationCount(); ++k) {
        const std::string& f = c.foundationPile(k);
        if (PileCards(f) < 2) continue;
        const int bottom = CardRank(BottomCard(f)), second = CardRank(SecondCard(f));
        if (bottom == 13 && second == 1) direction = 1;
        else if (bottom == 1 && second == 13) direction = 0;
        else direction = bottom < second ? 1 : 0;
      }
      if (!c.sameSuit()) return Refuse;
      const bool upOk = direction != 0 && (c.up() || c.aceOnKing());
      const bool downOk = direction != 1 && (c.down() || c.kingOnAce());
      return Answer(upOk || downOk);
    }
    case 104:
      if (!c.sameSuit() || !(c.up() || c.aceOnKing())) return Refuse;
      if (c.i == 0) return Answer(c.rt != 12);
      if (c.i >= 1 && c.i <= 11) return Answer(c.rt != c.i);
      return Accept;
    case 105:
      if (!HoldsCard(col)) return Refuse;
      return Answer(c.sameSuit() && (c.down() || c.kingOnAce()));
    case 106:
      if (c.empty()) return Answer(c.rm == RowValue(c, gp::FoundationBaseCodes, c.i));
      return Answer(c.sameSuit() && c.rm == c.rt + 2);
    case 108:
      if (HoldsCard(c.stockPile())) return Refuse;
      if (c.empty()) return Accept;
      return Answer(c.sameSuit() && c.oneApartWrapping());
    case 109: {
      if (!c.sameSuit() || !c.up()) return Refuse;
      if (!c.fromTableau()) return Accept;
      const int n = c.src();
      if (n <= 8) return Answer(!HoldsCard(c.reservePile(n - 1)) || !HoldsCard(c.tableauPile(n + 7)));
      if (n <= 32) return Answer(!HoldsCard(c.tableauPile(n - 9)) || !HoldsCard(c.tableauPile(n + 7)));
      return Accept;
    }
    case 110: {
      const int n = PileCards(found);
      bool rank;
      if (n == 0) rank = c.rm == 1;
      else if (n == 1) rank = c.rm == 7 && c.sameSuit();
      else rank = c.up() && c.sameSuit();
      if (!rank || !c.fromTableau()) return Refuse;
      if (c.rm == 1) {
        for (int k = 0; k < c.i; ++k)
          if (!HoldsCard(c.foundationPile(k))) return Refuse;
        return Accept;
      }
      return Answer(c.src() - 1 == c.i);
    }
    case 111:
      if (FromColumns(c, 9, 16)) return Refuse;
      if (!HoldsCard(found)) return Answer(c.rm == RowValue(c, gp::FoundationBaseCodes, c.i) && SuitJoinsGroup(c));
      return Answer(c.sameSuit() && (RowValue(c, gp::FoundationDirections, c.i) == 1 ? c.up() : c.down()));
    case 112:
      if (FromColumns(c, 9, 16) || (c.i >= 8 && c.i <= 15)) return Refuse;
      if (!HoldsCard(col)) return Accept;
      return Answer(c.sameSuit() && (c.up() || c.down()));
    case 113: return Refuse;
    case 114: {
      const bool foundationEmpty = !HoldsCard(found);
      bool source;
      if (FromColumns(c, 1, 13)) source = true;
      else if (FromColumns(c, 14, 22)) source = SomeColumnEmpty(c, 1, 13) || foundationEmpty;
      else if (c.fromWaste()) source = foundationEmpty || (SomeColumnEmpty(c, 1, 13) && SomeColumnEmpty(c, 14, 22));
      else source = false;
      if (!source) return Refuse;
      if (foundationEmpty) return Answer(c.rm == c.param(gp::FoundationBaseCodes.first));
      return Answer(c.sameSuit() && (c.up() || c.aceOnKing()));
    }
    case 115:
      if (c.i <= 12)
        return Answer(!HoldsCard(col) && (FromColumns(c, 14, 22) || (c.fromWaste() && SomeColumnEmpty(c, 14, 22))));
      if (!FromColumns(c, 14, 22) && !c.fromWaste()) return Refuse;
      if (!HoldsCard(col)) return Accept;
      return Answer(!c.sameColour() && (c.down() || c.kingOnAce()));
    case 116:
      if (!fromGridColumn || !AreGridNeighbours(c.i, c.src() - 1, 3)) return Refuse;
      if (!HoldsCard(col)) return Accept;
      return Answer(c.oneApartWrapping());
    case 117: {
      auto empty = [&](int n) { return !HoldsCard(c.tableauPile(n - 1)); };
      bool free;
      switch (c.fromTableau() ? c.src() : 0) {
        case 6: free = true; break;
        case 3:
        case 5:
        case 9: free = empty(6); break;
        case 2:
        case 4:
        case 8: free = empty(5) && empty(6); break;
        case 1:
        case 7: free = empty(4) && empty(5) && empty(6); break;
        default: free = false;
      }
      if (!free) return Refuse;
      if (!HoldsCard(found)) return Answer(c.rm == 1);
      return Answer(c.up() || c.aceOnKing());
    }
    case 118:
      if (c.i != 0 && PileCards(c.foundationPile(c.i - 1)) != 13) return Refuse;
      if (c.empty()) return Answer(c.rm == c.baseRank);
      return Answer(c.up() || c.aceOnKing());
    case 119:
    case 120: {
      const int k = code == 119 ? c.i : c.i - 8;
      if (k < 0) return Refuse;  // no partner pile
      const std::string& partner = c.foundationPile(k);
      if (HoldsCard(col) || !HoldsCard(partner) || CardSuit(c.m) != CardSuit(BottomCard(partner))) return Refuse;
      return Answer(c.rm == (code == 119 ? 12 : 13));
    }
    case 121:
      if (c.empty()) return Answer(c.rm == 11);
      return Answer(c.sameSuit() && c.down());
    default: return Common(Relation::None);
  }
}

}  // namespace placement
