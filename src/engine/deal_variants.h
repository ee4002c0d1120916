#pragma once
// Deal variants (DealVariant, rule parameter 34) and the deal steps of special rules 11 and 22,
// called by DealNewGame at fixed points of its order.
#include "engine/deal.h"

// The deck filter of variants 9, 11, 12, 14 and 16, right after the deck is built.
void DealVariantDeckFilter(DealContext& deal);
// The variant's step after the deal, the last step before the score.
void DealVariantAfterDeal(DealContext& deal);

// Special rule 11: the Aces of reserve 1 start foundations 2, 3, ...; the waste's Aces go to
// foundation 1 and as many of its other cards to reserve 1.
void SpecialRule11DealStep(DealContext& deal);
// Special rule 22: the King of hearts under the stock, the Queen of hearts onto column 1.
void SpecialRule22DealStep(DealContext& deal);

// Every pile of the list whose bottom card is a King: the King goes under the stock and the
// lowest non-King of the stock takes its place, face up (the cards above it stay).
void ExchangeBottomKings(DealContext& deal, PileList& list);
// Writes card into the first empty cell ("000") of the pile unless the pile holds a card of
// the same rank already or has no empty cell.
bool PlaceCardInFreeSlot(PileList& list, int index, int card);
