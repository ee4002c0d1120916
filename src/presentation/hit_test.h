#pragma once
// Which pile and card lie under a point of the table, the rectangle of any card, and the small
// window services used around moves. Rectangles here have inclusive edges: a point is inside
// when left <= x <= right and top <= y <= bottom (a card spans left .. left + CardWidth).
#include <string>

#include "platform/geometry.h"
#include "presentation/card_positions.h"

class TableWindowPort;

// Finds the pile and card under the client point (x, y). card is written only when a card is
// found (callers set it beforehand); name is always written ("" when nothing was hit, and then
// the rectangle is all 0); rect is the hit card's, or the hit pile's.
void HitTestTable(const TableView& v, int x, int y, int& card, platform::Rect& rect, std::string& name);

// Which card of tableau column index (kind kPileKindTableau) or reserve index (kPileKindReserve)
// lies under (x, y), the point being inside the pile's area already; 0 when none, else the card
// with its left and top.
int HitTestPileCards(const TableView& v, int kind, const PileText& text, int index, int x, int y, int& left, int& top);

// The rectangle of card wherever it lies; all 0 and false when it is on no pile the table shows.
bool GetCardRect(const TableView& v, int card, platform::Rect& rect);

// Whether the mouse cursor is over the client area below the tool bar.
bool MouseInTableArea(const TableWindowPort& window);
// Invalidates the main window's whole area without erasing and repaints it at once.
void InvalidateMainWindow(TableWindowPort& window);
// Invalidates one rectangle without erasing, then repaints the main window at once.
void InvalidateAndUpdate(TableWindowPort& window, const platform::Rect& rect);
