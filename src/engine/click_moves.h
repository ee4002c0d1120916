#pragma once
// The click moves: a right click, a double click, and every click in games whose clicks always
// move, send a card by itself to the first pile that takes it.
#include <string>

#include "engine/engine_context.h"
#include "platform/geometry.h"

// Moves the pressed card (pile name, card, its rectangle) when its pile lets it go; the targets
// are those the double-click or right-click settings allow (all in click-move games). A double
// click sets IgnoreNextPressFlag, so that its second press is ignored. True when the card moved.
bool AutoMoveCard(EngineContext& engine, bool isDoubleClick, bool isRightClick, bool thirdFlag, bool stackRuleFlag,
                  bool reservesAllowed, const std::string& name, int card, const platform::Rect& rect);
// A right press; always false.
bool RightClickAutoMove(EngineContext& engine, const std::string& name, int card, const platform::Rect& rect);
// The double click at the point of the last press.
void DoubleClickAutoMove(EngineContext& engine, bool isDoubleClick, bool stackRuleFlag);
