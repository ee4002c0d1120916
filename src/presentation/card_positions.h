#pragma once
// Card positions: the fan steps of the current game and card size, and where each card of a
// named pile stands. Drawing, hit testing, dragging and move animations all place cards through
// these, so a card is drawn, hit and moved at the same spot.
#include <string>

#include "core/run_state.h"
#include "presentation/card_metrics.h"

// FanType values.
constexpr int kFanDown = 1;
constexpr int kFanRight = 2;
constexpr int kFanSquared = 3;
constexpr int kFanSideBySide = 4;
constexpr int kFanSmallDown = 5;
constexpr int kFanRightOwnSteps = 6;
constexpr int kFanSquaredTopDown = 7;
constexpr int kFanSnakeGrid = 8;
constexpr int kFanRowPerColumn = 9;
constexpr int kFanLeft = 10;
constexpr int kFanSplit = 11;
constexpr int kFanDownWide = 12;

// A coordinate below this marks a pile the game does not use.
constexpr int kAbsentCoordLimit = -9999;
inline bool IsAbsentCoord(int coord) { return coord < kAbsentCoordLimit; }

// What the geometry reads: the run state and its card size.
struct TableView {
  const RunState& rs;
  CardMetrics card;
  explicit TableView(const RunState& r) : rs(r), card(CardMetricsOf(r)) {}
  TableView(const RunState& r, CardMetrics c) : rs(r), card(c) {}
};

// Sets the fan steps of the game object for the current game and CardSizeLetter.
void SetFanOffsets(RunState& rs);

// The fan type of split-fan column i (0-based): right for 0-6 and left for 7-11 when
// SplitColumnFans is 1, else -1 (no fan).
int SplitColumnFanType(const GameParamsT& params, int column);
// The fan type of column i with the split type resolved.
int ColumnFanType(const GameParamsT& params, int column);

// TableauX[i], and TableauY[i] less ScrollOffset; an index outside the columns is absent.
int ColumnX(const RunState& rs, int column);
int ColumnY(const RunState& rs, int column);

// A named pile as the card positions see it.
struct PileRef {
  int kind = kPileKindNone;  // tableau, foundation, reserve, stock, waste, discard or none
  int index = -1;            // 0-based within its group
  int x = 0, y = 0;          // the pile's position, y scrolled; 0, 0 for a name that is no pile
  const PileText* text = nullptr;  // the cards counted; none for the stock group
  int fan = 0;
};
// "Fila"/"Dest"/"Appogg" + n, "Mazzo", "Mazzo_Vis" and "Mazzo_Waste" (the discard pile).
PileRef LocatePile(const TableView& v, const std::string& name);

// n top cards are left out of the count; nextPlace gives the place a further card would take
// instead of the top counted card's. column is the 0-based column for the untidy shift.
int PileCardTop(const TableView& v, const std::string& name, int n, bool nextPlace);
int PileCardLeft(const TableView& v, const std::string& name, int column, int n, bool nextPlace);
// The x of the card at 0-based position in the pile (its own untidy shift included).
int PileCardLeftAt(const TableView& v, const std::string& name, int column, int position);
// The y of the lower edge of the pile's top card (the pile's y + CH when it is empty).
int PileBottom(const TableView& v, const std::string& name);

int RowFanCardX(const TableView& v, int n, int column);
// The x of card in the row fan of column (-1 when it is not there).
bool FindCardInRowFan(const TableView& v, int card, int column, int& x);

struct GridSlot {
  int x = 0, y = 0;
  int entry = -1;
};
// The cell of character position count: in the snake grid of column 1 (fan type 8), or in the
// row fan of column (fan type 9).
GridSlot GridSlotPosition(const TableView& v, int count, int column);
// The card's cell in the snake grid (fan 8) or the row fan of column (fan 9); x = y = -1 when
// not found.
bool FindCardInGridLayout(const TableView& v, int column, int card, int& x, int& y);
