#include "engine/deal.h"

#include <algorithm>

#include "core/cards.h"
#include "core/piles.h"
#include "engine/deal_variants.h"
#include "engine/placement_rules.h"

namespace {

bool IsCard(int c) { return c >= 1 && c <= kCardCount; }

bool CardOnTable(const PileStore& store, int card) {
  for (const PileList* list : store.LiveLists())
    for (const PileText& pile : *list)
      if (PileHoldsCard(pile, card)) return true;
  return false;
}

void SetFoundationBase(RunState& s, int n, int value) { s.gameParams.Set(gp::FoundationBaseCodes(n), int16_t(value)); }
int FoundationBase(const RunState& s, int n) { return s.gameParams[gp::FoundationBaseCodes(n)]; }
void SetAllFoundationBases(RunState& s, int value) {
  for (int n = 1; n <= kFoundationPileCount; ++n) SetFoundationBase(s, n, value);
}

// The top n cards of a dealt pile face up; a count below 1 turns nothing.
void TurnTopCardsUp(RunState& s, const PileText& pile, int n) {
  if (n >= 1) SetPileFaceFlags(s.cardTable, pile, n, "1");
}

// One card from the deck's front face up onto foundation n (counted from 1); its number, or 0
// when the deck is empty or the game has no such foundation.
int DealFrontCardToFoundation(DealContext& deal, int n) {
  RunState& s = deal.state;
  if (n < 1 || n > ActiveFoundationCount(s.gameParams) || deal.Size() == 0) return 0;
  const int card = deal.TakeAt(0);
  PushCard(s.cardTable, s.piles.foundationPiles, n - 1, card, "1");
  return card;
}

// The card of foundation n's start code (0 none); the card is not taken yet.
int FoundationStartCard(const DealContext& deal, int n, int code) {
  const PileList& foundations = deal.state.piles.foundationPiles;
  auto differsFromEarlierBottoms = [&](int card, auto property) {
    for (int m = 1; m < n; ++m) {
      const PileText& f = foundations[size_t(m - 1)];
      if (!f.empty() && property(BottomCard(f)) == property(card)) return false;
    }
    return true;
  };
  if (code == 20) return deal.Front();
  if (code == 21 || code == 22) {
    const int i = deal.FindFirst([&](int c) {
      if (code == 21) return differsFromEarlierBottoms(c, CardSuit);
      return CardRank(c) != 13 && differsFromEarlierBottoms(c, CardRank);
    });
    return i >= 0 ? deal.CardAt(i) : deal.Last();
  }
  if (code >= 51 && code <= 63) {
    const int i = deal.FindFirst([&](int c) { return CardRank(c) == code - 50; });
    return i >= 0 ? deal.CardAt(i) : code;
  }
  if (code == 91) {
    const int cardCount = deal.state.gameParams[gp::CardCount];
    if (deal.Size() == 0 || cardCount <= 0) return 0;
    const int c = deal.Front() + 13 * n;
    return c > cardCount ? c % cardCount : c;  // may give 0: no card
  }
  if (code == 92 || code == 96 || code == 97) return 0;
  if (code == 93 || code == 94) return 13 * (n - 1) + 1;
  if (code == 95) return n <= 4 ? 13 * n : 13 * (n - 5) + 1;
  if (code >= 101 && code <= 208) return code - 100;
  if (code >= 1 && code <= 99) return 13 * (n - 1) + code;
  return 0;  // 0, 100 and anything outside 1..208
}

// The start card goes face up onto foundation n, whose base becomes the rank of its bottom card.
void PutStartCard(RunState& s, int n, int card) {
  PileList& foundations = s.piles.foundationPiles;
  PushCard(s.cardTable, foundations, n - 1, card, "1");
  SetFoundationBase(s, n, CardRank(BottomCard(foundations[size_t(n - 1)])));
}

void PlaceFoundationStartCards(DealContext& deal) {
  RunState& s = deal.state;
  const int fc = ActiveFoundationCount(s.gameParams);
  for (int n = 1; n <= fc; ++n) {
    const int code = s.gameParams[gp::FoundationStartCards(n)];
    if (code == 92) {
      SetFoundationBase(s, n, FoundationBase(s, 1));
      continue;
    }
    const int card = FoundationStartCard(deal, n, code);
    if (deal.ClaimCard(card)) PutStartCard(s, n, card);
  }
}

// Start code 97 of foundation 1: foundations 1..8 get the first 2, 3, ... 9 of the deck.
void PlaceRisingStartCards(DealContext& deal) {
  RunState& s = deal.state;
  const int last = std::min(8, ActiveFoundationCount(s.gameParams));
  for (int n = 1; n <= last; ++n) {
    const int i = deal.FindFirst([&](int c) { return CardRank(c) == n + 1; });
    if (i >= 0) PutStartCard(s, n, deal.TakeAt(i));
  }
}

// Special rule 50: the upper half of the foundations starts at twice the rank of the lower half.
void DoubleUpperFoundationBases(RunState& s) {
  const int fc = ActiveFoundationCount(s.gameParams);
  const int h = fc / 2;
  for (int n = h + 1; n <= fc; ++n) {
    int v = 2 * FoundationBase(s, n - h);
    if (v > 13) v -= 13;
    if (v == 0) v = 13;
    SetFoundationBase(s, n, v);
  }
}

// Base mode 5: foundation 1 gets the front card, each further card of its rank starts the next
// foundation of the game.
void DealSameRankFoundations(DealContext& deal) {
  RunState& s = deal.state;
  const int card = DealFrontCardToFoundation(deal, 1);
  if (card == 0) return;
  if (IsJoker(card)) {
    SetAllFoundationBases(s, -2);
    return;
  }
  const int rank = CardRank(card);
  const int fc = ActiveFoundationCount(s.gameParams);
  for (int n = 2; n <= fc; ++n) {
    const int i = deal.FindFirst([&](int c) { return CardRank(c) == rank; });
    if (i < 0) break;
    PushCard(s.cardTable, s.piles.foundationPiles, n - 1, deal.TakeAt(i), "1");
  }
  SetAllFoundationBases(s, rank);
}

void ApplyFoundationBaseMode(DealContext& deal, int mode) {
  RunState& s = deal.state;
  const int fc = ActiveFoundationCount(s.gameParams);
  switch (mode) {
    case 1: {
      const int card = DealFrontCardToFoundation(deal, 1);
      if (card != 0) SetAllFoundationBases(s, IsJoker(card) ? -2 : CardRank(card));
      break;
    }
    case 2: {
      for (int n = 1; n <= fc; ++n) DealFrontCardToFoundation(deal, n);
      const PileText& first = s.piles.foundationPiles[0];
      if (first.empty()) break;
      for (int n = 1; n <= fc; ++n) SetFoundationBase(s, n, CardRank(BottomCard(first)));
      break;
    }
    case 3:
      // Reserves exist only up to 10; a foundation without a dealt reserve keeps its base.
      for (int n = 1; n <= std::min(fc, kReservePileCount); ++n) {
        const PileText& reserve = s.piles.reservePiles[size_t(n - 1)];
        if (!reserve.empty()) SetFoundationBase(s, n, NextRank(CardRank(BottomCard(reserve))));
      }
      break;
    case 4: {
      const int card = DealFrontCardToFoundation(deal, 1);
      if (card == 0) break;
      const int rank = CardRank(card);
      for (int n = 2; n <= 4; ++n) SetFoundationBase(s, n, rank);
      for (int n = 5; n <= 8; ++n) SetFoundationBase(s, n, NextRank(rank));
      break;
    }
    case 6: {
      const int card = DealFrontCardToFoundation(deal, 1);
      if (card == 0) break;
      SetFoundationBase(s, 1, CardRank(card));
      for (int n = 2; n <= fc; ++n) {
        const int v = FoundationBase(s, n - 1) - 1;
        SetFoundationBase(s, n, v < 1 ? 13 : v);
      }
      break;
    }
    default:
      break;
  }
}

void DealDiscardStartCard(DealContext& deal) {
  RunState& s = deal.state;
  int card = s.gameParams[gp::DiscardStartCard];
  if (card > 100) card -= 100;
  if (card >= 1 && deal.ClaimCard(card)) PushCard(s.cardTable, s.piles.stockGroup, kDiscardEntry, card, "1");
}

// The columns whose deal count is a code (above 1000) or a count (1 to 1000).
void DealColumns(DealContext& deal, bool codes) {
  RunState& s = deal.state;
  const GameParamsT& p = s.gameParams;
  for (int col = 1; col <= ActiveTableauCount(p); ++col) {
    const int count = p[gp::TableauDealCounts(col)];
    if (codes ? count <= 1000 : (count < 1 || count > 1000)) continue;
    DealToPile(deal, count, s.piles.tableauPiles, col - 1);
    SetPileFaceFlags(s.cardTable, s.piles.tableauPiles[size_t(col - 1)], p[gp::TableauFaceUpCounts(col)], "1");
  }
}

void DealReserves(DealContext& deal) {
  RunState& s = deal.state;
  const GameParamsT& p = s.gameParams;
  for (int n = 1; n <= ActiveReserveCount(p); ++n) {
    const int count = p[gp::ReserveDealCounts(n)];
    if (count <= 0) continue;
    DealToPile(deal, count, s.piles.reservePiles, n - 1);
    SetPileFaceFlags(s.cardTable, s.piles.reservePiles[size_t(n - 1)], p[gp::ReserveFaceUpCounts(n)], "1");
  }
}

}  // namespace

void MoveTableauAcesToFoundations(DealContext& deal) {
  RunState& s = deal.state;
  const int columns = ActiveTableauCount(s.gameParams);
  const int rows = LongestColumn(s.piles, s.gameParams);
  for (int r = 0; r <= rows; ++r) {
    for (int col = 1; col <= columns; ++col) {
      for (;;) {
        const int card = CellValue(s.piles.tableauPiles[size_t(col - 1)], size_t(r));
        if (card < 1 || CardRank(card) != 1 || !DealCardToFoundation(deal, card, -1)) break;
        PileText& stock = s.piles.stockGroup[kStockEntry];
        PileText& waste = s.piles.stockGroup[kWasteEntry];
        PileText* from = !stock.empty() ? &stock : !waste.empty() ? &waste : nullptr;
        if (!from) continue;  // nothing to replace it with
        const int replacement = TopCard(*from);
        from->erase(from->size() - 3);
        PushCard(s.cardTable, s.piles.tableauPiles, col - 1, replacement, "1");
      }
    }
  }
}

DealContext::DealContext(RunState& s, DealScoring& sc, DealReport* report)
    : state(s), scoring(sc), report_(report) {
  DeckList cells;
  fnGameNumberCardsArray(cells, s);
  SetDeck(cells);
}

void DealContext::SetDeck(const DeckList& cells) {
  cards_.clear();
  front_ = 0;
  // Only real cards take part, each once; a sound deck has nothing else.
  std::vector<bool> seen(size_t(kCardCount) + 1, false);
  for (const std::string& cell : cells) {
    const int card = CellValue(cell, 0);
    if (!IsCard(card) || seen[size_t(card)]) continue;
    seen[size_t(card)] = true;
    cards_.push_back(card);
  }
  if (report_) {
    *report_ = DealReport{};
    report_->deck = cards_;
  }
}

int DealContext::TakeAt(int i) {
  const int card = CardAt(i);
  if (card == 0) return 0;
  if (i == 0) {
    ++front_;
  } else {
    cards_.erase(cards_.begin() + long(front_) + i);
  }
  return card;
}

bool DealContext::TakeCard(int card) {
  const int i = FindFirst([&](int c) { return c == card; });
  return i >= 0 && TakeAt(i) != 0;
}

void DealContext::LeaveOut(int card) {
  if (report_ && IsCard(card)) report_->leftOut.push_back(card);
}

bool DealContext::ClaimCard(int card) {
  if (!IsCard(card) || CardOnTable(state.piles, card)) return false;
  if (!TakeCard(card) && report_) report_->added.push_back(card);
  return true;
}

void DealContext::Finish() {
  for (int i = 0; i < Size(); ++i) LeaveOut(CardAt(i));
  front_ = cards_.size();
}

void DealToPile(DealContext& deal, int count, PileList& list, int index) {
  if (index < 0 || size_t(index) >= list.size() || count <= 0) return;
  CardTable& table = deal.state.cardTable;
  if (count <= 1000) {
    for (int k = 0; k < count && deal.Size() > 0; ++k) PushCard(table, list, index, deal.TakeAt(0), "0");
  } else if (count <= 1499) {
    const int i = deal.FindFirst([&](int c) { return CardRank(c) == count - 1000; });
    if (i >= 0) PushCard(table, list, index, deal.TakeAt(i), "0");
  } else if (count >= 1501 && count <= 1504) {
    const int joker = kFirstJoker - 1 + (count - 1500);
    if (deal.ClaimCard(joker)) PushCard(table, list, index, joker, "1");
  }
}

bool DealCardToFoundation(DealContext& deal, int card, int index) {
  RunState& s = deal.state;
  const GameParamsT& p = s.gameParams;
  const int fc = ActiveFoundationCount(p);
  auto tryFoundation = [&](int k) {
    const int top = TopCard(s.piles.foundationPiles[size_t(k)]);
    const int n = k + 1;
    if (!CanPlaceCard(s, int16_t(top), int16_t(card), p[gp::FoundationBaseCodes(n)], p[gp::FoundationBaseCodes(1)],
                      p[gp::FoundationDirections(n)], p[gp::FoundationBuildCodes(n)], true,
                      p[gp::TableauCornerRules(n)] > 0, int16_t(k), false))
      return false;
    if (RemoveCardFromPiles(s.piles, p, card) == kPileKindNotFound && !deal.ClaimCard(card)) return false;
    PushCard(s.cardTable, s.piles.foundationPiles, k, card, "1");
    deal.scoring.AddToScore(1);
    return true;
  };
  if (!IsCard(card)) return false;
  if (index >= 0) return index < fc && tryFoundation(index);  // a column may have no foundation of its number
  for (int k = 0; k < fc; ++k)
    if (tryFoundation(k)) return true;
  return false;
}

bool DealCardToFoundationGroup(DealContext& deal, int card, int group) {
  int first = 0, last = 7;
  if (group >= 0 && group <= 3) {
    last = 3;
  } else if (group >= 6 && group <= 9) {
    first = 4;
  }
  for (int k = first; k <= last; ++k)
    if (DealCardToFoundation(deal, card, k)) return true;
  return false;
}

void MoveDealtCardsToFoundations(DealContext& deal) {
  RunState& s = deal.state;
  const GameParamsT& p = s.gameParams;
  const int code = p[gp::FoundationStartCards(1)];
  if (code < 93 || code > 95) return;
  const int columns = ActiveTableauCount(p);
  const int rows = LongestColumn(s.piles, p);
  // A card that went leaves its cell to the card above it, which is looked at next.
  auto visit = [&](int col, int row, int group) {
    for (;;) {
      const int card = CellValue(s.piles.tableauPiles[size_t(col - 1)], size_t(row));
      if (card < 1) return;
      const bool went = code == 93   ? DealCardToFoundation(deal, card, -1)
                        : code == 94 ? DealCardToFoundation(deal, card, col - 1)
                                     : DealCardToFoundationGroup(deal, card, group);
      if (!went) return;
    }
  };
  if (p[gp::DealByColumn] == 0) {
    for (int r = 0; r <= rows; ++r)
      for (int col = 1; col <= columns; ++col) visit(col, r, col - 1);
  } else {
    for (int col = 1; col <= columns; ++col)
      for (int r = 0; r <= rows; ++r) visit(col, r, r);
  }
}

bool DealNewGame(RunState& state, DealScoring& scoring, DealReport* report) {
  DealContext deal(state, scoring, report);
  if (deal.Size() == 0) return false;
  const GameParamsT& p = state.gameParams;
  PileList& stockGroup = state.piles.stockGroup;
  const int firstStartCode = p[gp::FoundationStartCards(1)];

  DealVariantDeckFilter(deal);
  PlaceFoundationStartCards(deal);
  if (firstStartCode == 97) PlaceRisingStartCards(deal);
  if (p[gp::SpecialRule] == 50) DoubleUpperFoundationBases(state);
  if (p[gp::FoundationBaseMode] == 5) DealSameRankFoundations(deal);
  DealDiscardStartCard(deal);

  DealColumns(deal, true);
  DealToPile(deal, p[gp::StockDealCount], stockGroup, kStockEntry);
  if (p[gp::StockFaceDown] == 0) TurnTopCardsUp(state, stockGroup[kStockEntry], p[gp::StockDealCount]);
  if (p[gp::WasteDealCount] > 0) {
    DealToPile(deal, p[gp::WasteDealCount], stockGroup, kWasteEntry);
    TurnTopCardsUp(state, stockGroup[kWasteEntry], p[gp::WasteDealCount]);
  }
  DealColumns(deal, false);
  DealToPile(deal, p[gp::DiscardDealCount], stockGroup, kDiscardEntry);
  TurnTopCardsUp(state, stockGroup[kDiscardEntry], p[gp::DiscardDealCount]);
  DealReserves(deal);

  const int baseMode = p[gp::FoundationBaseMode];
  if (baseMode != 5) ApplyFoundationBaseMode(deal, baseMode);
  for (int col = 1; col <= kTableauPileCount; ++col)
    if (p[gp::TableauBaseCodes(col)] == 91)
      state.gameParams.Set(gp::TableauBaseCodes(col), int16_t(PrevRank(FoundationBase(state, 1))));
  if (p[gp::FirstCardToFoundation] == 1) DealFrontCardToFoundation(deal, 1);

  if (p[gp::SpecialRule] == 11) SpecialRule11DealStep(deal);
  MoveDealtCardsToFoundations(deal);  // start codes 93 to 95 only
  if (firstStartCode == 96) MoveTableauAcesToFoundations(deal);
  if (p[gp::SpecialRule] == 22) SpecialRule22DealStep(deal);
  DealVariantAfterDeal(deal);

  deal.Finish();
  scoring.ComputeScore();
  return true;
}
