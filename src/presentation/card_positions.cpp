#include "presentation/card_positions.h"

#include <algorithm>

#include "platform/screen.h"

namespace {

void SetStep(RunState& rs, int word, int value) { rs.gameObject.SetWord(word, value); }

int CellsOf(const PileText* text) { return text ? int(CellCount(*text)) : 0; }

// The vertical step after a card of a downward fan: its face step (an empty slot counts as
// face up in fan 12, and as face down otherwise), or the small step of fan 5.
int VerticalStep(const TableView& v, int fan, int card) {
  const TMainGame& g = v.rs.gameObject;
  if (fan == kFanSmallDown) return g.Word(mg::SmallStepY);
  if (fan == kFanDownWide && card == 0) return g.Word(mg::FaceUpStepY);
  return IsCardFaceDown(v.rs.cardTable, card) ? g.Word(mg::FaceDownStepY) : g.Word(mg::FaceUpStepY);
}

int HorizontalFaceStep(const TableView& v, int card) {
  const TMainGame& g = v.rs.gameObject;
  return IsCardFaceDown(v.rs.cardTable, card) ? g.Word(mg::FaceDownStepX) : g.Word(mg::FaceUpStepX);
}

bool HasVerticalSteps(const PileRef& p) {
  switch (p.kind) {
    case kPileKindTableau: return p.fan == kFanDown || p.fan == kFanDownWide;
    case kPileKindFoundation: return p.fan == kFanDown;
    case kPileKindReserve: return p.fan == kFanDown || p.fan == kFanSmallDown;
    default: return false;
  }
}

bool HasHorizontalSteps(const PileRef& p) {
  switch (p.kind) {
    case kPileKindTableau:
      return p.fan == kFanRight || p.fan == kFanSideBySide || p.fan == kFanRightOwnSteps || p.fan == kFanLeft;
    case kPileKindFoundation:
    case kPileKindReserve: return p.fan == kFanRight || p.fan == kFanSideBySide;
    default: return false;
  }
}

int HorizontalStep(const TableView& v, int fan, int card) {
  switch (fan) {
    case kFanRight: return HorizontalFaceStep(v, card);
    case kFanLeft: return -HorizontalFaceStep(v, card);
    case kFanSideBySide: return v.card.width + v.rs.gameObject.Word(mg::SideBySideGap);
    case kFanRightOwnSteps: return v.rs.gameObject.Word(mg::RightFanStepUp);
    default: return 0;
  }
}

// The number of counted cards: all but the n top ones (never below 0).
int Counted(const PileRef& p, int n) { return std::max(CellsOf(p.text) - std::max(n, 0), 0); }

// Sum of the steps of the counted cards; the last counted card adds none unless nextPlace.
template <class StepOf>
int64_t CountedSteps(const PileRef& p, int counted, bool nextPlace, StepOf step) {
  int64_t sum = 0;
  const int stepping = nextPlace ? counted : counted - 1;
  for (int i = 0; i < stepping; ++i) sum += step(CellValue(*p.text, size_t(i)));
  return sum;
}

// The character position whose cell a grid pile's card takes. In the snake grid a card shares
// the cell of the cards below it up to the next empty slot, so the top counted card and the next
// place have one cell; in a row fan the top counted card stands one place before the next one.
int GridPlace(const PileRef& p, int counted, bool nextPlace) {
  if (p.fan == kFanRowPerColumn && !nextPlace) return 3 * std::max(counted - 1, 0);
  return 3 * counted;
}

int Saturate(int64_t v) { return int(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// Cells per row of the snake grid, at least 1.
int GridCellsPerRow(const TableView& v) {
  int c = v.rs.gameParams[gp::GridCardsPerRow];
  if (c < 1) c = platform::GetScreen().width / std::max(v.card.width + v.rs.gameObject.Word(mg::GridGapX), 1);
  return std::max(c, 1);
}

GridSlot SnakeGridCell(const TableView& v, int slot) {
  const TMainGame& g = v.rs.gameObject;
  const int c = GridCellsPerRow(v);
  const int stepX = v.card.width + g.Word(mg::GridGapX), stepY = v.card.height + g.Word(mg::GridGapY);
  const int r = slot / c;
  int64_t x = int64_t(stepX) * (slot % c);
  if (r % 2 == 1) x = int64_t(stepX) * (c - 1) - x;  // odd rows run right to left
  GridSlot s;
  s.x = Saturate(x + v.rs.tableau.TableauX[0]);
  s.y = Saturate(int64_t(v.rs.tableau.TableauY[0]) + int64_t(stepY) * r - g.Word(mg::ScrollOffset));
  return s;
}

}  // namespace

void SetFanOffsets(RunState& rs) {
  const GameParamsT& p = rs.gameParams;
  const char letter = CardMetricsOf(rs).letter;
  const bool sb = letter == 'S' || letter == 'B', m = letter == 'M', l = letter == 'L';
  for (int w : {mg::FaceUpStepY, mg::FaceUpStepX, mg::FaceDownStepY, mg::FaceDownStepX, mg::RightFanStepUp,
                mg::RightFanStepDown, mg::GridGapX, mg::GridGapY})
    SetStep(rs, w, 0);
  SetStep(rs, mg::SmallStepY, 3);
  SetStep(rs, mg::SideBySideGap, 6);
  const int tableauFan = p[gp::TableauFanType], reserveFan = p[gp::ReserveFanType];
  if (tableauFan == kFanDown || tableauFan == kFanSquaredTopDown || tableauFan == kFanDownWide ||
      reserveFan == kFanDown) {
    int down = 4, up = sb ? 18 : m ? 14 : 0;
    if (l) down = up = 3;
    if (tableauFan == kFanDownWide) {  // 2.5 times, truncated
      up = up * 5 / 2;
      down = down * 5 / 2;
    }
    SetStep(rs, mg::FaceUpStepY, up);
    SetStep(rs, mg::FaceDownStepY, down);
  }
  if (tableauFan == kFanRight || p[gp::SplitColumnFans] != 0 || reserveFan == kFanRight) {
    int down = 4, up = sb ? 12 : m ? 10 : 0;
    if (l) down = up = 3;
    SetStep(rs, mg::FaceUpStepX, up);
    SetStep(rs, mg::FaceDownStepX, down);
  }
  if (tableauFan == kFanRightOwnSteps) {
    const int s = sb ? 7 : m ? 5 : l ? 3 : 0;
    SetStep(rs, mg::RightFanStepUp, s);
    SetStep(rs, mg::RightFanStepDown, s);
  }
  SetStep(rs, mg::GridGapX, sb ? 12 : m ? 8 : l ? 4 : 0);
  SetStep(rs, mg::GridGapY, sb ? 8 : m ? 6 : l ? 3 : 0);
}

int SplitColumnFanType(const GameParamsT& params, int column) {
  if (params[gp::SplitColumnFans] != 1) return -1;
  if (column >= 0 && column <= 6) return kFanRight;
  if (column >= 7 && column <= 11) return kFanLeft;
  return -1;
}

int ColumnFanType(const GameParamsT& params, int column) {
  const int fan = params[gp::TableauFanType];
  return fan == kFanSplit ? SplitColumnFanType(params, column) : fan;
}

int ColumnX(const RunState& rs, int column) {
  if (column < 0 || column >= kTableauPileCount) return kNoTableau;
  return rs.tableau.TableauX[size_t(column)];
}

int ColumnY(const RunState& rs, int column) {
  if (column < 0 || column >= kTableauPileCount) return kNoTableau;
  return rs.tableau.TableauY[size_t(column)] - rs.gameObject.Word(mg::ScrollOffset);
}

PileRef LocatePile(const TableView& v, const std::string& name) {
  const RunState& rs = v.rs;
  const TMainGame& g = rs.gameObject;
  PileRef p;
  const auto parts = ParsePileName(name);
  if (!parts) return p;
  if (parts->kind == kPileKindStock || parts->kind == kPileKindWaste || parts->kind == kPileKindDiscard) {
    p.kind = parts->kind;
    p.index = parts->index;
    p.x = g.GetStockPileX(p.index);
    p.y = g.GetStockPileY(p.index);
    return p;
  }
  const PileText* text = NamedPile(rs.piles, name);
  if (!text) return p;
  p.text = text;
  p.kind = parts->kind;
  p.index = parts->index;
  if (p.kind == kPileKindTableau) {
    p.x = ColumnX(rs, p.index);
    p.y = ColumnY(rs, p.index);
    p.fan = ColumnFanType(rs.gameParams, p.index);
  } else if (p.kind == kPileKindFoundation) {
    p.x = g.GetFoundationX(p.index);
    p.y = g.GetFoundationY(p.index);
    p.fan = rs.gameParams[gp::FoundationFanType];
  } else {
    p.x = g.GetReserveX(p.index);
    p.y = g.GetReserveY(p.index);
    p.fan = rs.gameParams[gp::ReserveFanType];
  }
  return p;
}

int PileCardTop(const TableView& v, const std::string& name, int n, bool nextPlace) {
  const PileRef p = LocatePile(v, name);
  const TMainGame& g = v.rs.gameObject;
  const int cells = CellsOf(p.text), counted = Counted(p, n);
  int64_t y = p.y;
  if (p.fan == kFanSquaredTopDown && counted >= 1 && (cells >= 2 || n > 0 || nextPlace)) y += g.Word(mg::FaceUpStepY);
  if (HasVerticalSteps(p))
    y += CountedSteps(p, counted, nextPlace, [&](int card) { return VerticalStep(v, p.fan, card); });
  if (p.kind == kPileKindTableau && (p.fan == kFanSnakeGrid || p.fan == kFanRowPerColumn))
    y = GridSlotPosition(v, GridPlace(p, counted, nextPlace), p.index).y;
  if (p.kind == kPileKindTableau && nextPlace && v.rs.gameParams[gp::SpecialRule] == 49 && cells == 1 &&
      CardRank(CellValue(*p.text, 0)) != v.rs.gameParams[gp::TableauBaseCodes(p.index + 1)])
    return v.rs.tableau.TableauY[size_t(p.index)];  // the next card covers the lone one
  return Saturate(y);
}

int PileCardLeft(const TableView& v, const std::string& name, int column, int n, bool nextPlace) {
  const PileRef p = LocatePile(v, name);
  const int counted = Counted(p, n);
  if (p.kind == kPileKindTableau && (p.fan == kFanSnakeGrid || p.fan == kFanRowPerColumn))
    return GridSlotPosition(v, GridPlace(p, counted, nextPlace), p.index).x;
  int64_t x = p.x;
  if (HasHorizontalSteps(p))
    x += CountedSteps(p, counted, nextPlace, [&](int card) { return HorizontalStep(v, p.fan, card); });
  if (p.kind == kPileKindTableau && p.fan == kFanDown && ReadSetting(v.rs.settings, sb::UntidyPiles) != "N") {
    int k;
    if (n > 0 || nextPlace) {
      k = counted + 1;
    } else {
      const int c = std::clamp(column, 0, kTableauPileCount - 1);
      k = int(CellCount(v.rs.piles.tableauPiles[size_t(c)]));
    }
    int j = k - 1;
    if (j > 12) j %= 12;
    int row = column > 6 ? column % 6 : column;
    if (j >= 0) x += GetPileJitter(v.rs.state, row + 1, j, 0);
  }
  return Saturate(x);
}

int PileCardLeftAt(const TableView& v, const std::string& name, int column, int position) {
  const PileRef p = LocatePile(v, name);
  const int cells = CellsOf(p.text);
  // Untidy columns: the card at a 0-based position takes jitter entry position, as the hit test
  // has it, which is the place after position cards.
  if (p.kind == kPileKindTableau && p.fan == kFanDown) return PileCardLeft(v, name, column, cells - position, true);
  return PileCardLeft(v, name, column, std::max(cells - position - 1, 0), false);
}

int PileBottom(const TableView& v, const std::string& name) {
  const PileRef p = LocatePile(v, name);
  const int cells = CellsOf(p.text);
  int64_t y = p.text ? p.y : 0;
  if (p.fan == kFanSquaredTopDown && cells >= 2) y += v.rs.gameObject.Word(mg::FaceUpStepY);
  if (HasVerticalSteps(p)) y += CountedSteps(p, cells, false, [&](int card) { return VerticalStep(v, p.fan, card); });
  return Saturate(y + v.card.height);
}

int RowFanCardX(const TableView& v, int n, int column) {
  return Saturate(int64_t(ColumnX(v.rs, column)) + int64_t(n) * (v.card.width + 2));
}

bool FindCardInRowFan(const TableView& v, int card, int column, int& x) {
  x = -1;
  if (column < 0 || column >= kTableauPileCount) return false;
  const PileText& text = v.rs.piles.tableauPiles[size_t(column)];
  for (size_t i = 0; i < CellCount(text); ++i)
    if (CellValue(text, i) == card) {
      x = RowFanCardX(v, int(i), column);
      return true;
    }
  return false;
}

GridSlot GridSlotPosition(const TableView& v, int count, int column) {
  const RunState& rs = v.rs;
  if (ColumnFanType(rs.gameParams, std::clamp(column, 0, kTableauPileCount - 1)) == kFanRowPerColumn) {
    GridSlot s;
    s.y = ColumnY(rs, column);
    s.x = RowFanCardX(v, count / 3, column);
    const PileText* text = (column >= 0 && column < kTableauPileCount) ? &rs.piles.tableauPiles[size_t(column)] : nullptr;
    s.entry = (text && count >= 0 && int(text->size()) >= count + 3) ? CellValue(*text, size_t(count / 3)) : 0;
    return s;
  }
  // The snake grid holds the entries of column 1; the empty slots before a place give its cell.
  const PileText& grid = rs.piles.tableauPiles[0];
  int slot = 0, entry = -1;
  for (size_t i = 0; i < CellCount(grid) && int64_t(i) * 3 < count; ++i) {
    entry = CellValue(grid, i);
    if (grid.compare(i * 3, 3, kEmptySlot) == 0) ++slot;
  }
  GridSlot s = SnakeGridCell(v, slot);
  s.entry = entry;
  return s;
}

bool FindCardInGridLayout(const TableView& v, int column, int card, int& x, int& y) {
  x = y = -1;
  const int fan = ColumnFanType(v.rs.gameParams, std::clamp(column, 0, kTableauPileCount - 1));
  if (fan == kFanSnakeGrid) {
    const PileText& grid = v.rs.piles.tableauPiles[0];
    int slot = 0;
    for (size_t i = 0; i < CellCount(grid); ++i) {
      if (CellValue(grid, i) == card && grid.compare(i * 3, 3, kEmptySlot) != 0) {
        const GridSlot s = SnakeGridCell(v, slot);
        x = s.x, y = s.y;
        return true;
      }
      if (grid.compare(i * 3, 3, kEmptySlot) == 0) ++slot;
    }
    return false;
  }
  if (fan == kFanRowPerColumn) {
    const bool found = FindCardInRowFan(v, card, column, x);
    y = ColumnY(v.rs, column);
    return found;
  }
  return false;
}
