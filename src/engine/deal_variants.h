#pragma once
// Deal variants (DealVariant, rule parameter 34) and the deal steps of special rules 11 and 22,
// called by DealNewGame at fixed points of its order.
#include "engine/deal.h"

// The deck filter of variants 9, 11, 12, 14 and 16, right after the deck is built.
void DealVariantDeckFilter(DealContext& deal);
// The variant's step after the deal, the last step before the score.
//
// Variant 3 (no column holds two cards of one rank): the columns' cards are dealt again, column
// by column, each cell taking the first card left that the column holds no rank of. When no
// card left fits, the column exchanges: the first card left (in order) that an earlier column
// (from column 1, bottom up) can take in place of one of its cards that fits this column goes
// there, and that card fills this column's cell. A deal the plain walk fills is therefore left
// exactly as the walk gives it, and every deal still follows from its number alone. Only when
// no exchange exists either (more cards of a rank than columns) are the cells left unfilled
// dropped and the cards left out of play: a rank never appears twice in a column.
//
// Variants 2 and 4: the rule that every King (Queen) lies at its column's bottom wins. The card
// of that rank that starts a column goes under whatever the column was dealt before; only the
// last column, which takes the rest of the deck, gets further ones on top.
//
// Where a step is said to make a card a pile's whole text, the card is pushed (or inserted)
// instead and the cards the pile already holds stay; this differs only for piles the earlier
// deal steps filled:
//   - variant 1 (ExchangeBottomKings): only the King leaves; the cards above it stay and the
//     stock's card goes in at the bottom;
//   - variants 2 and 4: the starting King (Queen) goes under the column's cards (above);
//   - variant 13: the deck's card is pushed onto each foundation;
//   - variant 18: each grid card is pushed onto its column;
//   - foundation base mode 5 (deal.h): each further card of the rank is pushed onto its
//     foundation;
//   - special rule 11 (below): each Ace of reserve 1 is pushed onto foundation 2, 3, ....
void DealVariantAfterDeal(DealContext& deal);

// Special rule 11: the Aces of reserve 1 start foundations 2, 3, ... (pushed onto what they
// hold); the waste's Aces go to foundation 1 and as many of its other cards to reserve 1.
void SpecialRule11DealStep(DealContext& deal);
// Special rule 22: the King of hearts under the stock, the Queen of hearts onto column 1.
void SpecialRule22DealStep(DealContext& deal);

// Every pile of the list whose bottom card is a King: the King goes under the stock and the
// lowest non-King of the stock takes its place, face up (the cards above it stay).
void ExchangeBottomKings(DealContext& deal, PileList& list);
// Writes card into the first empty cell ("000") of the pile unless the pile holds a card of
// the same rank already or has no empty cell.
bool PlaceCardInFreeSlot(PileList& list, int index, int card);
