#include "presentation/hit_test.h"

#include "presentation/window_port.h"

using platform::Rect;

namespace {

int TopCardOf(const PileText& text) {
  const size_t cells = CellCount(text);
  return cells == 0 ? 0 : CellValue(text, cells - 1);
}

std::string ColumnName(int index) { return "Fila" + std::to_string(index + 1); }
std::string FoundationName(int index) { return "Dest" + std::to_string(index + 1); }
std::string ReserveName(int index) { return "Appogg" + std::to_string(index + 1); }

bool Inside(const Rect& r, int x, int y) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; }

Rect CardRectAt(const TableView& v, int left, int top) { return {left, top, left + v.card.width, top + v.card.height}; }

// The rectangle of a pile's top card.
Rect TopCardRect(const TableView& v, const std::string& name, int column) {
  return CardRectAt(v, PileCardLeft(v, name, column, 0, false), PileCardTop(v, name, 0, false));
}

// The area of a downward pile: its position to the lower edge of its top card.
Rect DownwardArea(const TableView& v, const std::string& name, int x, int y) {
  return {x, y, x + v.card.width, PileBottom(v, name)};
}

bool IsDownwardFan(int fan) {
  return fan == kFanDown || fan == kFanSquared || fan == kFanSquaredTopDown || fan == kFanDownWide;
}

// The area of tableau column i by its fan type; false when the fan type has none.
bool ColumnArea(const TableView& v, int i, int fan, int px, int py, Rect& r) {
  const std::string name = ColumnName(i);
  const int x = ColumnX(v.rs, i), y = ColumnY(v.rs, i), cw = v.card.width, ch = v.card.height;
  switch (fan) {
    case kFanDown:
    case kFanSquared:
    case kFanSquaredTopDown:
    case kFanDownWide: r = DownwardArea(v, name, x, y); return true;
    case kFanRight:
    case kFanRightOwnSteps: r = {x, y, PileCardLeft(v, name, i, 0, false) + cw, y + ch}; return true;
    case kFanLeft: r = {PileCardLeft(v, name, i, 0, false), y, x + cw, y + ch}; return true;
    case kFanSnakeGrid: r = {px, py, px, py}; return true;  // the cells decide
    case kFanRowPerColumn:
      r = {x, y, RowFanCardX(v, int(CellCount(v.rs.piles.tableauPiles[size_t(i)])), i) + cw, y + ch};
      return true;
    default: return false;
  }
}

}  // namespace

int HitTestPileCards(const TableView& v, int kind, const PileText& text, int index, int x, int y, int& left,
                     int& top) {
  const size_t cells = CellCount(text);
  if (cells == 0) return 0;
  const RunState& rs = v.rs;
  const TMainGame& g = rs.gameObject;
  const bool column = kind == kPileKindTableau;
  if (!column && kind != kPileKindReserve) return 0;
  const std::string name = column ? ColumnName(index) : ReserveName(index);
  const int baseX = column ? ColumnX(rs, index) : g.GetReserveX(index);
  const int baseY = column ? ColumnY(rs, index) : g.GetReserveY(index);
  const int fan = column ? ColumnFanType(rs.gameParams, index) : rs.gameParams[gp::ReserveFanType];
  auto faceDown = [&](int card) { return IsCardFaceDown(rs.cardTable, card); };
  switch (fan) {
    case kFanDown:
    case kFanSquared:
    case kFanSmallDown:
    case kFanSquaredTopDown:
    case kFanDownWide: {
      // Each card owns the band of its visible strip, the top card its whole height.
      int64_t band = baseY;
      for (size_t k = 0; k < cells; ++k) {
        const int card = CellValue(text, k);
        int h;
        if (k + 1 == cells)
          h = v.card.height - 1;
        else if (fan == kFanSmallDown)
          h = g.Word(mg::SmallStepY);
        else if (fan == kFanSquaredTopDown)
          h = k == 0 ? g.Word(mg::FaceUpStepY) : 0;
        else if (fan == kFanDownWide && card == 0)
          h = g.Word(mg::FaceUpStepY);
        else
          h = faceDown(card) ? g.Word(mg::FaceDownStepY) : g.Word(mg::FaceUpStepY);
        if (band <= y && y <= band + h) {
          if (fan == kFanSquared) {
            left = baseX, top = baseY;
            return TopCardOf(text);
          }
          left = PileCardLeft(v, name, index, int(cells - k), false);
          top = int(band);
          return card;
        }
        band += h;
      }
      return 0;
    }
    case kFanSnakeGrid:
    case kFanRowPerColumn: {
      if (!column) return 0;
      for (size_t k = 0; k < cells; ++k) {
        const int card = CellValue(text, k);
        if (card == 0) continue;
        // The snake grid's cell counts the empty slots up to the entry; the row fan's is its index.
        const GridSlot s = GridSlotPosition(v, int(fan == kFanSnakeGrid ? 3 * k + 3 : 3 * k), index);
        if (Inside(CardRectAt(v, s.x, s.y), x, y)) {
          left = s.x, top = s.y;
          return card;
        }
      }
      return 0;
    }
    case kFanRight:
    case kFanSideBySide:
    case kFanRightOwnSteps:
    case kFanLeft: {
      int64_t strip = baseX;
      for (size_t k = 0; k < cells; ++k) {
        const int card = CellValue(text, k);
        int w;
        if (fan == kFanSideBySide)
          w = v.card.width;
        else if (k + 1 == cells)
          w = v.card.width - 1;
        else if (fan == kFanRight)
          w = faceDown(card) ? g.Word(mg::FaceDownStepX) : g.Word(mg::FaceUpStepX);
        else if (fan == kFanRightOwnSteps)
          w = faceDown(card) ? g.Word(mg::RightFanStepDown) : g.Word(mg::RightFanStepUp);
        else
          w = -(faceDown(card) ? g.Word(mg::FaceDownStepX) : g.Word(mg::FaceUpStepX));
        // A strip of negative width holds no point, so a left fan is hit on its top card only.
        if (strip <= x && x <= strip + w) {
          left = int(strip), top = baseY;
          return card;
        }
        strip += w;
        if (fan == kFanSideBySide) strip += g.Word(mg::SideBySideGap);
      }
      return 0;
    }
    default: return 0;
  }
}

void HitTestTable(const TableView& v, int x, int y, int& card, Rect& rect, std::string& name) {
  const RunState& rs = v.rs;
  const TMainGame& g = rs.gameObject;
  name.clear();

  // The stock group: an empty pile is still named.
  static const char* const kStockNames[kStockGroupSize] = {"Mazzo", "Mazzo_Vis", "Mazzo_Waste"};
  for (int e = 0; e < kStockGroupSize; ++e) {
    const int sx = g.GetStockPileX(e);
    if (IsAbsentCoord(sx) || IsAbsentCoord(g.Word(mg::StockPileY(e + 1)))) continue;
    const Rect r = CardRectAt(v, sx, g.GetStockPileY(e));
    if (Inside(r, x, y)) {
      const PileText& pile = rs.piles.stockGroup[size_t(e)];
      if (!pile.empty()) card = TopCardOf(pile);
      rect = r;
      name = kStockNames[e];
      return;
    }
  }

  const int tableauCount = ActiveTableauCount(rs.gameParams);
  auto tryColumn = [&](int i) {
    int left = 0, top = 0;
    const int c = HitTestPileCards(v, kPileKindTableau, rs.piles.tableauPiles[size_t(i)], i, x, y, left, top);
    if (c < 1) return false;
    card = c;
    rect = CardRectAt(v, left, top);
    name = ColumnName(i);
    return true;
  };
  if (rs.gameParams[gp::TableauFanType] == kFanSideBySide) {
    // From the right: a point between two cards of a row falls through to the rows on its left.
    for (int i = tableauCount - 1; i >= 0; --i) {
      if (IsAbsentCoord(ColumnX(rs, i))) continue;
      const int cy = ColumnY(rs, i);
      const Rect area{ColumnX(rs, i), cy, PileCardLeft(v, ColumnName(i), i, 0, false) + v.card.width,
                      cy + v.card.height};
      if (Inside(area, x, y) && tryColumn(i)) return;
    }
  } else {
    for (int i = 0; i < tableauCount; ++i) {
      if (IsAbsentCoord(ColumnX(rs, i))) continue;
      Rect area;
      if (!ColumnArea(v, i, ColumnFanType(rs.gameParams, i), x, y, area) || !Inside(area, x, y)) continue;
      if (tryColumn(i)) return;
      // A row fan's area reaches over the place a further card would take, which may be where
      // the next fan's card lies: such a point goes on to the next columns.
      if (ColumnFanType(rs.gameParams, i) == kFanRowPerColumn) continue;
      break;  // the column under the point decides, with or without a card
    }
  }

  for (int j = 0; j < kFoundationPileCount; ++j) {
    if (IsAbsentCoord(g.GetFoundationX(j)) || IsAbsentCoord(g.Word(mg::FoundationY(j + 1)))) continue;
    const std::string fname = FoundationName(j);
    const Rect r = TopCardRect(v, fname, j);
    if (Inside(r, x, y)) {
      const PileText& pile = rs.piles.foundationPiles[size_t(j)];
      if (!pile.empty()) card = TopCardOf(pile);
      rect = r;
      name = fname;
      return;
    }
  }

  const int reserveFan = rs.gameParams[gp::ReserveFanType];
  const bool anyCard = rs.gameParams[gp::ReserveAccessRule] == -11;
  for (int j = 0; j < ActiveReserveCount(rs.gameParams); ++j) {
    const int rx = g.GetReserveX(j), ry = g.GetReserveY(j);
    if (IsAbsentCoord(rx) || IsAbsentCoord(g.Word(mg::ReserveY(j + 1)))) continue;
    const std::string rname = ReserveName(j);
    Rect r;
    if (reserveFan == kFanDown || reserveFan == kFanSquared || reserveFan == kFanSmallDown)
      r = DownwardArea(v, rname, rx, ry);
    else if (reserveFan == kFanRight && anyCard)  // every card may be taken: the whole fan, as a column's
      r = {rx, ry, PileCardLeft(v, rname, j, 0, false) + v.card.width, ry + v.card.height};
    else if (reserveFan == kFanRight)
      r = {PileCardLeft(v, rname, j, 0, false), ry, PileCardLeft(v, rname, j, 0, false) + v.card.width,
           ry + v.card.height};
    else
      r = TopCardRect(v, rname, j);
    const PileText& pile = rs.piles.reservePiles[size_t(j)];
    if (!Inside(r, x, y) || pile.empty()) continue;
    int left = 0, top = 0;
    const int c = HitTestPileCards(v, kPileKindReserve, pile, j, x, y, left, top);
    if (c < 1) continue;
    card = c;
    r.left = left;
    r.top = top;
    if (anyCard) r = CardRectAt(v, left, top);  // the picked card's own rectangle
    rect = r;
    name = rname;
    return;
  }
  rect = Rect{};
}

bool GetCardRect(const TableView& v, int card, Rect& rect) {
  const RunState& rs = v.rs;
  const TMainGame& g = rs.gameObject;
  rect = Rect{};
  if (card < 1) return false;
  auto probe = [&](int px, int py) {
    int found = 0;
    Rect r;
    std::string name;
    HitTestTable(v, px, py, found, r, name);
    if (name.empty() || found != card) return false;
    rect = r;
    return true;
  };
  auto holds = [&](const PileText& text) {
    for (size_t i = 0; i < CellCount(text); ++i)
      if (CellValue(text, i) == card) return true;
    return false;
  };

  for (int e = 0; e < kStockGroupSize; ++e) {
    const int sx = g.GetStockPileX(e);
    if (IsAbsentCoord(sx) || IsAbsentCoord(g.Word(mg::StockPileY(e + 1))) || !holds(rs.piles.stockGroup[size_t(e)]))
      continue;
    rect = CardRectAt(v, sx, g.GetStockPileY(e));
    return true;
  }

  // Probes at the top card of a pile: inside its lower edge for downward fans, else at its top.
  auto probeTop = [&](const std::string& name, int column, int fan, int y) {
    if (IsDownwardFan(fan) || fan == kFanSmallDown)
      return probe(PileCardLeft(v, name, column, 0, false) + 1, PileBottom(v, name) - 1);
    if (fan == kFanRight || fan == kFanRightOwnSteps || fan == kFanLeft)
      return probe(PileCardLeft(v, name, column, 0, false) + 1, y + 1);
    const Rect top = TopCardRect(v, name, column);
    return probe(top.left + 1, top.top + 1);
  };

  const int foundationFan = rs.gameParams[gp::FoundationFanType];
  for (int j = 0; j < kFoundationPileCount; ++j) {
    if (IsAbsentCoord(g.GetFoundationX(j)) || IsAbsentCoord(g.Word(mg::FoundationY(j + 1))) ||
        !holds(rs.piles.foundationPiles[size_t(j)]))
      continue;
    if (probeTop(FoundationName(j), j, foundationFan, g.GetFoundationY(j))) return true;
  }

  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) {
    const int fan = ColumnFanType(rs.gameParams, i);
    // The snake grid holds every card in column 1; any other pile is probed only when it holds
    // the card (a probe elsewhere could only report it from its own pile).
    if (IsAbsentCoord(ColumnX(rs, i)) || (fan != kFanSnakeGrid && !holds(rs.piles.tableauPiles[size_t(i)]))) continue;
    const std::string name = ColumnName(i);
    if (fan == kFanSnakeGrid || fan == kFanRowPerColumn) {
      int x = -1, y = -1;
      if (FindCardInGridLayout(v, i, card, x, y)) {
        rect = CardRectAt(v, x, y);
        return true;
      }
      if (fan == kFanSnakeGrid) break;  // the grid is column 1's
      continue;
    }
    if (fan == kFanSideBySide) {
      const int cells = int(CellCount(rs.piles.tableauPiles[size_t(i)]));
      for (int k = cells - 1; k >= 0; --k)
        if (probe(PileCardLeft(v, name, i, cells - 1 - k, false) + 1, ColumnY(rs, i) + 1)) return true;
      continue;
    }
    if (probeTop(name, i, fan, ColumnY(rs, i))) return true;
  }

  const int reserveFan = rs.gameParams[gp::ReserveFanType];
  for (int j = 0; j < ActiveReserveCount(rs.gameParams); ++j) {
    if (IsAbsentCoord(g.GetReserveX(j)) || IsAbsentCoord(g.Word(mg::ReserveY(j + 1))) ||
        !holds(rs.piles.reservePiles[size_t(j)]))
      continue;
    if (reserveFan == kFanRight && rs.gameParams[gp::ReserveAccessRule] == -11) {
      // Every card of the fan can be hit on its own strip.
      const int cells = int(CellCount(rs.piles.reservePiles[size_t(j)]));
      for (int k = cells - 1; k >= 0; --k)
        if (probe(PileCardLeft(v, ReserveName(j), j, cells - 1 - k, false) + 1, g.GetReserveY(j) + 1)) return true;
      continue;
    }
    if (probeTop(ReserveName(j), j, reserveFan, g.GetReserveY(j))) return true;
  }
  rect = Rect{};
  return false;
}

bool MouseInTableArea(const TableWindowPort& window) {
  const auto cursor = window.CursorInClient();
  if (!cursor) return false;
  const auto main = window.MainToolBarBottom(), second = window.SecondToolBarBottom();
  const int toolBarBottom = main ? *main : second ? *second : 0;
  const WindowSize client = window.ClientSize();
  return cursor->x >= 0 && cursor->x < client.width && cursor->y > toolBarBottom && cursor->y < client.height;
}

void InvalidateMainWindow(TableWindowPort& window) {
  const WindowSize outer = window.OuterSize();
  window.Invalidate({0, 0, outer.width, outer.height});
  window.UpdateNow();
}

void InvalidateAndUpdate(TableWindowPort& window, const Rect& rect) {
  window.Invalidate(rect);
  window.UpdateNow();
}
