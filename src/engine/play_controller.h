#pragma once
// The play controller: the table's mouse press, move, release and double click, from the lift of
// a card to its drop or its return.
#include <string>

#include "engine/engine_context.h"
#include "engine/table_press.h"

// A press of button (kLeftButton, kRightButton, kMiddleButton) at (x, y) in table coordinates.
// True when something was dealt or moved (the window may ignore it).
bool TableMouseDown(EngineContext& engine, int button, bool ctrl, int x, int y);
// The mouse moved over the table, with or without a button down.
void TableMouseMove(EngineContext& engine, int x, int y);
// A release. The window sets the table cursor back first (TableCursorFor(settings, false)).
void TableMouseUp(EngineContext& engine);
// A double click on the table: called between the first release and the second press.
void TableDoubleClick(EngineContext& engine);

// Sends the dragged card back to whichever pile holds it.
void ReturnCardToPile(EngineContext& engine, int card);
// The return to one pile, whose top-card place is (x, y); true when the pile holds the card.
bool ReturnCardToNamedPile(EngineContext& engine, int card, const std::string& text, const std::string& name,
                           int index, int y, int x);
