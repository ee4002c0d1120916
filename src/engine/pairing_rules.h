#pragma once
// Pairing, pyramid and grid rules.
#include "engine/engine_context.h"
#include "platform/geometry.h"

// The card is the top card of a column 1..TableauCount or a reserve 1..ReserveCount.
bool IsTopOfTableauOrReserve(const RunState& state, int card);

// No card of the columns 1..TableauCount lies face down (empty slots aside).
bool AllTableauFaceUp(const RunState& state);

// The pyramid: column r is row r, "000" a removed card; a card is free when the rows below it
// hold nothing or both cards covering it are gone.
bool IsPyramidCardFree(const RunState& state, int card);

// Positions a and b (0-based) touch in a grid five wide, diagonally too.
bool AreFiveWideGridNeighbours(int a, int b);

// Inverts the card's highlight on the screen and in BackBuffer; twice restores it.
void ToggleCardHighlight(DrawContext& dc, const platform::Rect& rect);

// The pairing press of special rules 3, 4 and 33: the card joins the selection on foundation 1,
// or leaves it when it is there; a third card is refused with a beep. A pair summing to 14
// (rule 3) or a selection summing to 13 (rule 4, a King alone too) is removed at once with the
// input blocked meanwhile. Rule 33 only toggles the highlight.
void SelectPairingCard(EngineContext& engine, int card, const platform::Rect& rect);

// After a jump from column code source onto column target (0-based) in the jump grid: the card
// jumped over goes to the discard pile.
bool RemoveNeighbourPair(EngineContext& engine, int source, int target);
