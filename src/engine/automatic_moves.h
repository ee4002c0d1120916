#pragma once
// Moves without a drag: Autoplay, the turning up of face-down column tops, and the turn of one
// card with its drawing and sound.
#include "engine/engine_context.h"

// The Autoplay cycles (while Autoplay is on and a deal runs): reserves, waste and column tops to
// the foundations until a cycle moves nothing; a won deal is ended then. True when a cycle moved
// a card and the deal goes on.
bool RunAutoPlay(EngineContext& engine);
// What follows a new deal (after its wait) and the switching on of Autoplay: RunAutoPlay, and
// after each run that moved a card the fill of the empty columns and another run. Nothing while
// Autoplay is off. Suits EngineContext::autoPlayAfterDeal.
void PlayAutomaticMoves(EngineContext& engine);

// Turns up every face-down top card of the columns when the setting and the game allow it; true
// when a card was turned. The turns leave no undo step of their own.
bool AutoFaceUpTableaus(EngineContext& engine);

// Turns card face up at (x, y), its top-left corner on the table, in column (0-based), with the
// flip, the "Face_up" sound and one undo step.
void TurnCardFaceUp(EngineContext& engine, int card, int x, int y, int column);
