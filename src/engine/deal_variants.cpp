#include "engine/deal_variants.h"

#include <algorithm>
#include <array>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/piles.h"
#include "platform/random.h"

namespace {

std::string Cell(int card) { return IntToZeroPadded(card, 3); }

// Position of the first empty slot of a pile, or npos.
size_t FirstEmptySlot(const PileText& pile) {
  for (size_t pos = 0; pos + 3 <= pile.size(); pos += 3)
    if (pile.compare(pos, 3, kEmptySlot) == 0) return pos;
  return std::string::npos;
}

// Every card of the column leaves play.
void EmptyColumn(DealContext& deal, int col) {
  PileText& pile = deal.state.piles.tableauPiles[size_t(col - 1)];
  for (size_t i = 0; i < CellCount(pile); ++i) deal.LeaveOut(CellValue(pile, i));
  pile.clear();
}

// Every card of columns 1..TableauCount of the given rank becomes an empty slot and leaves play.
void BlankRankInColumns(DealContext& deal, int rank) {
  for (int col = 1; col <= ActiveTableauCount(deal.state.gameParams); ++col) {
    PileText& pile = deal.state.piles.tableauPiles[size_t(col - 1)];
    for (size_t i = 0; i < CellCount(pile); ++i) {
      const int card = CellValue(pile, i);
      if (card < 1 || CardRank(card) != rank) continue;
      deal.LeaveOut(card);
      pile.replace(i * 3, 3, kEmptySlot);
    }
  }
}

bool HoldsRank(const PileText& pile, int rank, size_t except = std::string::npos) {
  for (size_t i = 0; i < CellCount(pile); ++i)
    if (i != except && CellValue(pile, i) >= 1 && CardRank(CellValue(pile, i)) == rank) return true;
  return false;
}

// A stuck column's repair: the first card of the pool (in order) that an earlier column can
// take in exchange for one of its own cards that fits this column. The pool card takes the
// earlier card's cell and the earlier card the column's first empty cell.
bool ExchangeIntoColumn(PileList& columns, int col, std::vector<int>& pool) {
  PileText& pile = columns[size_t(col - 1)];
  const size_t slot = FirstEmptySlot(pile);
  for (auto c = pool.begin(); c != pool.end(); ++c)
    for (int j = 1; j < col; ++j) {
      PileText& earlier = columns[size_t(j - 1)];
      for (size_t i = 0; i < CellCount(earlier); ++i) {
        const int d = CellValue(earlier, i);
        if (d < 1 || HoldsRank(pile, CardRank(d)) || HoldsRank(earlier, CardRank(*c), i)) continue;
        earlier.replace(i * 3, 3, Cell(*c));
        pile.replace(slot, 3, Cell(d));
        pool.erase(c);
        return true;
      }
    }
  return false;
}

// Variant 3: the dealt cards are dealt again so that no column holds two cards of one rank.
void DealDistinctRanks(DealContext& deal) {
  RunState& s = deal.state;
  PileList& columns = s.piles.tableauPiles;
  const int count = ActiveTableauCount(s.gameParams);
  std::vector<int> pool;
  for (int col = 1; col <= count; ++col) {
    const PileText& pile = columns[size_t(col - 1)];
    for (size_t i = 0; i < CellCount(pile); ++i)
      if (CellValue(pile, i) >= 1) pool.push_back(CellValue(pile, i));
  }
  for (int col = 1; col <= count; ++col) {
    PileText& pile = columns[size_t(col - 1)];
    pile.assign(pile.size() / 3 * 3, '0');
    while (FirstEmptySlot(pile) != std::string::npos) {
      auto fits = std::find_if(pool.begin(), pool.end(),
                               [&](int card) { return PlaceCardInFreeSlot(columns, col - 1, card); });
      if (fits != pool.end()) {
        pool.erase(fits);
      } else if (!ExchangeIntoColumn(columns, col, pool)) {
        break;
      }
    }
    // Cells that no card can fill without a second card of its rank are dropped.
    for (size_t pos; (pos = FirstEmptySlot(pile)) != std::string::npos;) pile.erase(pos, 3);
  }
  for (int card : pool) deal.LeaveOut(card);
}

// Variants 2 and 4: each card of the given rank starts the next column, the cards after it
// follow it face up. A starting card goes under what its column was dealt, so it lies at the
// column's bottom and no dealt card is lost.
void BuildColumnsFromRank(DealContext& deal, int rank) {
  RunState& s = deal.state;
  const int count = ActiveTableauCount(s.gameParams);
  if (count < 1) return;
  PileList& columns = s.piles.tableauPiles;
  auto start = [&](int col, int card) {
    columns[size_t(col - 1)].insert(0, Cell(card));
    SetCardFaceFlag(s.cardTable, card, "1");
  };
  const int first = deal.FindFirst([&](int c) { return CardRank(c) == rank; });
  if (first >= 0) start(1, deal.TakeAt(first));
  int col = 1;
  while (deal.Size() > 0) {
    const int card = deal.TakeAt(0);
    if (CardRank(card) == rank && col < count) {  // the last column takes whatever is left
      start(++col, card);
    } else {
      PushCard(s.cardTable, columns, col - 1, card, "1");
    }
  }
  MoveDealtCardsToFoundations(deal);
}

// Variants 5 and 6: the rest of the deck by rank onto column rank - shift.
void SortDeckIntoColumns(DealContext& deal, int shift) {
  RunState& s = deal.state;
  const int count = ActiveTableauCount(s.gameParams);
  while (deal.Size() > 0) {
    const int card = deal.TakeAt(0);
    const int col = CardRank(card) - shift;
    if (col >= 1 && col <= count) {
      PushCard(s.cardTable, s.piles.tableauPiles, col - 1, card, "1");
    } else {
      deal.LeaveOut(card);  // an Ace of variant 5, or a joker: no column of its rank
    }
  }
}

// Variant 17, the clock deal.
void DealClock(DealContext& deal) {
  RunState& s = deal.state;
  const int columns = ActiveTableauCount(s.gameParams);
  const bool hasReserve = ActiveReserveCount(s.gameParams) >= 1;
  int position = 1;
  while (deal.Size() > 0) {
    const int card = deal.TakeAt(0);
    if (CardRank(card) == position) {
      PushCard(s.cardTable, s.piles.stockGroup, kStockEntry, card, "0");
      continue;
    }
    if (position <= 12 && position <= columns) {
      PushCard(s.cardTable, s.piles.tableauPiles, position - 1, card, "1");
    } else if (position == 13 && hasReserve) {
      PushCard(s.cardTable, s.piles.reservePiles, 0, card, "1");
    } else {
      deal.LeaveOut(card);  // the game lacks the pile of this position
    }
    position = position == 13 ? 1 : position + 1;
  }
}

// Variant 18, the sum grid: 16 cards without courts, one per column, and the four row targets
// of the order in which they were drawn.
void DealSumGrid(DealContext& deal) {
  RunState& s = deal.state;
  for (int k = 1; k <= mg::SumTargets.count; ++k) s.gameObject.SetWord(mg::SumTargets(k), 0);
  for (int i = 0; i <= 20 && i < deal.Size();) {
    if (IsFaceCard(deal.CardAt(i))) {
      deal.LeaveOut(deal.TakeAt(i));
    } else {
      ++i;
    }
  }
  for (int k = 1; k <= mg::SumTargets.count; ++k) {
    int sum = 0;
    for (int i = 4 * (k - 1); i < 4 * k; ++i) sum += deal.CardAt(i) >= 1 ? CardRank(deal.CardAt(i)) : 0;
    s.gameObject.SetWord(mg::SumTargets(k), sum);
  }
  std::vector<std::string> grid;
  while (deal.Size() > 0 && grid.size() < 16) grid.push_back(Cell(deal.TakeAt(0)));
  deal.Finish();
  ReorderCardList(grid);
  const int columns = ActiveTableauCount(s.gameParams);
  for (size_t n = 1; n <= grid.size(); ++n) {
    const int card = CellValue(grid[n - 1], 0);
    if (int(n) <= columns) {
      PushCard(s.cardTable, s.piles.tableauPiles, int(n) - 1, card, "1");
    } else {
      deal.LeaveOut(card);
    }
  }
}

// Variant 12: hearts Ace and 5, diamonds 2 and 6, clubs 3, spades 4 of both decks always; the
// next group unless there are 3 columns; the last unless there are 3 or 4.
bool InFixedSelection(int card, int columns) {
  static constexpr std::array<int, 12> kAlways{1, 5, 15, 19, 29, 43, 53, 57, 67, 71, 81, 95};
  static constexpr std::array<int, 12> kUnlessThree{9, 23, 33, 37, 47, 51, 61, 75, 85, 89, 99, 103};
  static constexpr std::array<int, 16> kUnlessThreeOrFour{2, 10, 16, 24, 30, 38, 44, 52,
                                                          54, 62, 68, 76, 82, 90, 96, 104};
  auto in = [&](const auto& set) { return std::find(set.begin(), set.end(), card) != set.end(); };
  if (in(kAlways)) return true;
  if (columns != 3 && in(kUnlessThree)) return true;
  return columns != 3 && columns != 4 && in(kUnlessThreeOrFour);
}

}  // namespace

void DealVariantDeckFilter(DealContext& deal) {
  const int columns = ActiveTableauCount(deal.state.gameParams);
  switch (deal.state.gameParams[gp::DealVariant]) {
    case 9:
      deal.Filter([&](int c) {
        if (columns <= 13) return c >= 1 && c <= columns;
        return (c >= 1 && c <= 13) || (c >= 27 && c <= columns + 13);
      });
      break;
    case 11: {
      std::array<bool, 14> seen{};
      deal.Filter([&](int c) {
        const int r = CardRank(c);
        if (r < 1 || r > 13 || r > columns || seen[size_t(r)]) return false;
        seen[size_t(r)] = true;
        return true;
      });
      break;
    }
    case 12:
      deal.Filter([&](int c) { return InFixedSelection(c, columns); });
      break;
    case 14: {
      if (deal.Size() == 0) break;
      const int suit = CardSuit(deal.Front());
      std::array<bool, 10> suitHasRank{}, seen{};
      for (int i = 0; i < deal.Size(); ++i) {
        const int r = CardRank(deal.CardAt(i));
        if (r >= 1 && r <= 9 && CardSuit(deal.CardAt(i)) == suit) suitHasRank[size_t(r)] = true;
      }
      deal.Filter([&](int c) {
        const int r = CardRank(c);
        if (r < 1 || r > 9) return false;
        if (!suitHasRank[size_t(r)]) return true;
        if (CardSuit(c) != suit || seen[size_t(r)]) return false;
        seen[size_t(r)] = true;
        return true;
      });
      break;
    }
    case 16:
      deal.Filter([](int c) { return CardRank(c) != 12 && CardRank(c) != 13; });
      break;
    default:
      break;
  }
}

void DealVariantAfterDeal(DealContext& deal) {
  RunState& s = deal.state;
  const int columns = ActiveTableauCount(s.gameParams);
  PileList& tableau = s.piles.tableauPiles;
  switch (s.gameParams[gp::DealVariant]) {
    case 1:
      ExchangeBottomKings(deal, tableau);
      ExchangeBottomKings(deal, s.piles.foundationPiles);
      break;
    case 2:
      BuildColumnsFromRank(deal, 13);
      break;
    case 3:
      DealDistinctRanks(deal);
      break;
    case 4:
      BuildColumnsFromRank(deal, 12);
      break;
    case 5:
      SortDeckIntoColumns(deal, 1);
      break;
    case 6:
      SortDeckIntoColumns(deal, 0);
      break;
    case 7:
      for (int col = 1; col <= columns; ++col) {
        const PileText& pile = tableau[size_t(col - 1)];
        if (!pile.empty()) DealCardToFoundation(deal, BottomCard(pile), col - 1);
      }
      break;
    case 8:
      BlankRankInColumns(deal, 1);
      break;
    case 9: {
      const int highest = columns <= 13 ? columns : columns + 13;
      for (int col = 1; col <= columns; ++col) {
        const PileText& pile = tableau[size_t(col - 1)];
        if (!pile.empty() && BottomCard(pile) == highest) {
          EmptyColumn(deal, col);
          break;
        }
      }
      break;
    }
    case 10:
      // Never the last column; with one column there is nothing to choose from.
      if (columns >= 2) EmptyColumn(deal, platform::Random(columns - 1) + 1);
      break;
    case 13: {
      const int foundations = ActiveFoundationCount(s.gameParams);
      for (int n = 1; n <= foundations && deal.Size() > 0; ++n)
        PushCard(s.cardTable, s.piles.foundationPiles, n - 1, deal.TakeAt(0), "1");
      break;
    }
    case 15:
      BlankRankInColumns(deal, 13);
      for (int col = 1; col <= columns; ++col) {
        PileText& pile = tableau[size_t(col - 1)];
        while (CellCount(pile) < 9) pile += kEmptySlot;
      }
      break;
    case 17:
      DealClock(deal);
      break;
    case 18:
      DealSumGrid(deal);
      break;
    default:
      break;
  }
}

void ExchangeBottomKings(DealContext& deal, PileList& list) {
  RunState& s = deal.state;
  PileText& stock = s.piles.stockGroup[kStockEntry];
  for (PileText& pile : list) {
    const int king = BottomCard(pile);
    if (king < 1 || CardRank(king) != 13) continue;
    stock.insert(0, Cell(king));
    pile.erase(0, 3);
    SetCardFaceFlag(s.cardTable, TopCard(stock), "0");
    for (size_t i = 0; i < CellCount(stock); ++i) {
      const int card = CellValue(stock, i);
      if (card < 1 || CardRank(card) == 13) continue;
      stock.erase(i * 3, 3);
      pile.insert(0, Cell(card));
      SetCardFaceFlag(s.cardTable, card, "1");
      break;
    }
  }
}

bool PlaceCardInFreeSlot(PileList& list, int index, int card) {
  if (index < 0 || size_t(index) >= list.size()) return false;
  PileText& pile = list[size_t(index)];
  const size_t slot = FirstEmptySlot(pile);
  if (slot == std::string::npos) return false;
  if (HoldsRank(pile, CardRank(card))) return false;
  pile.replace(slot, 3, Cell(card));
  return true;
}

void SpecialRule11DealStep(DealContext& deal) {
  RunState& s = deal.state;
  const int foundations = ActiveFoundationCount(s.gameParams);
  PileText& reserve = s.piles.reservePiles[0];
  auto firstAce = [](const PileText& pile) {
    for (size_t i = 0; i < CellCount(pile); ++i)
      if (CellValue(pile, i) >= 1 && CardRank(CellValue(pile, i)) == 1) return i;
    return std::string::npos;
  };
  int moved = 0;
  for (int n = 2; n <= foundations; ++n) {
    const size_t i = firstAce(reserve);
    if (i == std::string::npos) break;
    const int ace = CellValue(reserve, i);
    reserve.erase(i * 3, 3);
    PushCard(s.cardTable, s.piles.foundationPiles, n - 1, ace, "1");
    ++moved;
  }

  PileText& waste = s.piles.stockGroup[kWasteEntry];
  bool aceToFirst = false;
  for (size_t i = 0; i < CellCount(waste); ++i) {
    const int card = CellValue(waste, i);
    if (card >= 1 && CardRank(card) == 1 && foundations >= 1) {
      waste.erase(i * 3, 3);
      PushCard(s.cardTable, s.piles.foundationPiles, 0, card, "1");
      aceToFirst = true;
    } else if (card >= 1 && moved > 0) {
      waste.erase(i * 3, 3);
      PushCard(s.cardTable, s.piles.reservePiles, 0, card, "");
      SetPileFaceFlags(s.cardTable, reserve, int(CellCount(reserve)), "1");
      --moved;
    }
    // The position moves on also after a card was taken out, passing over the one that moved
    // into its place.
    if (moved == 0 && aceToFirst) break;
  }
}

void SpecialRule22DealStep(DealContext& deal) {
  RunState& s = deal.state;
  auto take = [&](int card) {
    return RemoveCardFromPiles(s.piles, s.gameParams, card) != kPileKindNotFound || deal.ClaimCard(card);
  };
  const bool king = take(13);
  const bool queen = take(12);
  if (king) s.piles.stockGroup[kStockEntry].insert(0, Cell(13));
  if (!queen) return;
  if (ActiveTableauCount(s.gameParams) >= 1) {
    PushCard(s.cardTable, s.piles.tableauPiles, 0, 12, "1");
  } else {
    deal.LeaveOut(12);
  }
}
