#pragma once
// Presses that mean something at once in the discard, pairing and Memory games and in the game
// whose waste card goes straight to the first foundation.
#include "engine/engine_context.h"
#include "engine/table_press.h"

// A press on a column card under special rules 2, 3, 4, 12, 15, 33, 36, 37 and 39 (the table
// press asks only in those games, with the buttons they answer).
SpecialPressResult SpecialColumnPress(EngineContext& engine, const TablePress& press);
// A left press on the waste's top card under special rules 4 and 61.
SpecialPressResult SpecialWastePress(EngineContext& engine, const TablePress& press);
// A left press on the stock of the pyramid while a card is selected: the stock's top card is
// paired. True when the press was taken.
bool PyramidStockPress(EngineContext& engine, const TablePress& press);
// Special rules 2, 12 and 15: the card just lifted goes at once to the discard pile, and the drag
// ends there.
bool DiscardLiftedCard(EngineContext& engine, int card);
