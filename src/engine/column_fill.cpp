#include "engine/column_fill.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/history.h"
#include "engine/move_executor.h"
#include "engine/nested_steps.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_redraw.h"

using platform::Canvas;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A card to fill with and where it starts from.
struct FillSource {
  int card = 0;
  int x = 0, y = 0;
  int code = kFillFromStock;
};

class Filler {
 public:
  explicit Filler(EngineContext& engine) : e_(engine), rs_(engine.rs), p_(engine.rs.gameParams) {}
  bool Run();

 private:
  PileText& Stock() { return rs_.piles.stockGroup[kStockEntry]; }
  PileText& Waste() { return rs_.piles.stockGroup[kWasteEntry]; }
  PileText& Column(int i) { return rs_.piles.tableauPiles[size_t(i - 1)]; }
  bool InFixedBlock(int index) const { return index < p_[gp::FixedBlockRows] * p_[gp::FixedBlockCols]; }

  FillSource FromStock() {
    const TMainGame& g = rs_.gameObject;
    return {TopCard(Stock()), g.GetStockPileX(kStockEntry), g.GetStockPileY(kStockEntry), kFillFromStock};
  }
  FillSource FromWaste() {
    const TableView v = e_.dc.View();
    return {TopCard(Waste()), PileCardLeft(v, "Mazzo_Vis", 0, 0, false), PileCardTop(v, "Mazzo_Vis", 0, false),
            kFillFromWaste};
  }
  FillSource FromPile(const std::string& name, int index) {
    const TableView v = e_.dc.View();
    return {GetPileTopCard(rs_.piles, name), PileCardLeft(v, name, index, 0, false), PileCardTop(v, name, 0, false),
            kFillFromPile};
  }
  FillSource WasteElseStock() { return Waste().empty() ? FromStock() : FromWaste(); }
  FillSource StockElseWaste() { return Stock().empty() ? FromWaste() : FromStock(); }

  bool Fill(const std::string& name, int index, const FillSource& s) {
    if (s.card < 1) return false;
    if (MoveStockCardToPile(e_, name, index, s.x, s.y, s.card, s.code)) filled_ = true;
    return true;
  }
  bool FillColumn(int i, const FillSource& s) { return Fill("Fila" + std::to_string(i), i - 1, s); }
  // Up to count cards into one column, each taken by next.
  template <typename Next>
  void FillSeveral(int i, int count, Next next) {
    rs_.gameObject.SetWord(mg::MultiCardMove, 1);
    for (int k = 0; k < count; ++k)
      if (!FillColumn(i, next())) break;
    rs_.gameObject.SetWord(mg::MultiCardMove, 0);
  }
  bool Preconditions(int rule);
  bool SelectionMatches();
  void EmptyColumn(int rule, int i);
  void FromMiddleRow(int i);
  void KeepOneEmpty();
  void Reserves(int rule);
  void GridSlots();

  EngineContext& e_;
  RunState& rs_;
  const GameParamsT& p_;
  bool filled_ = false;
};

bool Filler::Preconditions(int rule) {
  const bool stockOrWaste = !Stock().empty() || !Waste().empty();
  switch (rule) {
    case 1: return !rs_.piles.reservePiles[0].empty();
    case 2: case 3: case 8: case 9: case 11: case 12: case 13: case 16: case 17: return stockOrWaste;
    case 4: return CountCardInMoveRecords(rs_.piles.moveRecords, 1, 1) == 0;
    case 10:
      for (int r = 0; r < ActiveReserveCount(p_); ++r)
        if (!rs_.piles.reservePiles[size_t(r)].empty()) return false;
      return true;
    case 15: return SelectionMatches();
    default: return true;
  }
}

// Rule 15: the selected cards on foundation 1 are matched by as many column tops of their suit
// among columns 1 to 4, at least two.
bool Filler::SelectionMatches() {
  const PileText& selection = rs_.piles.foundationPiles[0];
  if (selection.empty()) return false;
  const int suit = CardSuit(TopCard(selection));
  int k = 0;
  for (int i = 1; i <= std::min(4, ActiveTableauCount(p_)); ++i) {
    const int top = TopCard(Column(i));
    if (top >= 1 && CardSuit(top) == suit) ++k;
  }
  return k >= 2 && k == int(CellCount(selection));
}

void Filler::EmptyColumn(int rule, int i) {
  const int index = i - 1;
  switch (rule) {
    case 1: FillColumn(i, FromPile("Appogg1", 0)); break;
    case 2: case 4: case 8: case 10:
      if (!InFixedBlock(index)) FillColumn(i, WasteElseStock());
      break;
    case 3: FillColumn(i, StockElseWaste()); break;
    case 5: FillSeveral(i, 3, [&] { return FromWaste(); }); break;
    case 6:
      if (i == 1 || i == 7 || i == 8 || i == 14 || i == 15 || i == 21 || i == 22 || i == 28) FillColumn(i, FromWaste());
      break;
    case 7:
      if (i >= 11) FillColumn(i, FromStock());
      break;
    case 9: FillSeveral(i, 4, [&] { return FromStock(); }); break;
    case 11:
      if (i >= 25 && i <= 32) FillColumn(i, WasteElseStock());
      break;
    case 12: FillSeveral(i, 4, [&] { return WasteElseStock(); }); break;
    case 14: FromMiddleRow(i); break;
    default: break;
  }
}

// Rule 14: columns 1-8 and 17-24 take the top card of their partner in the middle row 9-16, or of
// the nearest column below it that holds cards.
void Filler::FromMiddleRow(int i) {
  int partner;
  if (i >= 1 && i <= 8)
    partner = i + 8;
  else if (i >= 17 && i <= 24)
    partner = i - 8;
  else
    return;
  const int columns = ActiveTableauCount(p_);
  auto holds = [&](int c) { return c >= 1 && c <= columns && !Column(c).empty(); };
  int source = 0;
  for (int c = partner; c >= 9 && source == 0; --c)
    if (holds(c)) source = c;
  for (int c = 16; c >= 9 && source == 0; --c)
    if (holds(c)) source = c;
  if (source == 0) return;
  FillColumn(i, FromPile("Fila" + std::to_string(source), source - 1));
}

// Rule 17: one empty column stays empty (column 6 when it is empty), the others are filled from
// the stock.
void Filler::KeepOneEmpty() {
  if (Stock().empty()) return;
  int count = Column(6).empty() ? 1 : 0;
  for (int i = 1; i <= ActiveTableauCount(p_); ++i) {
    if (i == 6 || !Column(i).empty()) continue;
    if (++count > 1) FillColumn(i, FromStock());
  }
}

void Filler::Reserves(int rule) {
  for (int r = 1; r <= ActiveReserveCount(p_); ++r) {
    if (!rs_.piles.reservePiles[size_t(r - 1)].empty()) continue;
    const std::string name = "Appogg" + std::to_string(r);
    if (rule == 8 && !InFixedBlock(r - 1))
      Fill(name, r - 1, WasteElseStock());
    else if (rule == 13)
      Fill(name, r - 1, FromStock());
  }
}

void Filler::GridSlots() {
  for (int i = 1; i <= ActiveTableauCount(p_); ++i) {
    const std::string name = "Fila" + std::to_string(i);
    for (size_t slot = 0; slot < 10 && slot < CellCount(Column(i)); ++slot) {
      if (Stock().empty()) return;
      if (CellValue(Column(i), slot) != 0) continue;
      const FillSource s = FromStock();
      FillGridSlotFromStock(e_, name, i - 1, int(slot), s.x, s.y, s.card, s.code);
      filled_ = true;
    }
  }
}

bool Filler::Run() {
  const int rule = p_[gp::AutoFillRule];
  if (p_[gp::FirstMoveToFoundation] != 0 && rs_.gameObject.Word(mg::OpeningMoveCount) == 0) return false;
  if (rule < 1 || rule > 17) return false;
  if (!Preconditions(rule)) return false;
  if (rule == 15) BusyWait(300);
  const int columns = ActiveTableauCount(p_);
  if (rule != 13 && rule != 16) {
    const PileText selection = rs_.piles.foundationPiles[0];
    for (int i = 1; i <= columns; ++i) {
      if (Column(i).empty()) EmptyColumn(rule, i);
      if (rule == 15 && !Column(i).empty() && PileHoldsCard(selection, TopCard(Column(i))) && !Stock().empty()) {
        FillColumn(i, FromStock());
        BusyWait(35);
      }
    }
  }
  if (rule == 17) KeepOneEmpty();
  if (rule == 15) {
    rs_.piles.foundationPiles[0].clear();
    if (Stock().empty()) BusyWait(1000);
  }
  if (rule == 8 || rule == 13) Reserves(rule);
  if (rule == 16) GridSlots();
  return filled_;
}

// The source's picture after its card left.
void RenewSource(EngineContext& e, int source) {
  DrawContext& dc = e.dc;
  const TMainGame& g = e.rs.gameObject;
  if (source == kFillFromStock || source == kFillFromWaste) {
    const int entry = source == kFillFromStock ? kStockEntry : kWasteEntry;
    Canvas back = dc.Back();
    DrawPileTop(dc, entry == kStockEntry ? "Mazzo" : "Mazzo_Vis", 0, back);
    const int x = g.GetStockPileX(entry), y = g.GetStockPileY(entry);
    InvalidateAndUpdate(dc.window, {x - 15, y - 15, x + dc.CW() + 15, y + dc.CH() + 15});
  }
}

}  // namespace

bool FillEmptyTableaus(EngineContext& engine) { return Filler(engine).Run(); }

bool MoveStockCardToPile(EngineContext& engine, const std::string& name, int index, int x, int y, int card,
                         int source) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  if (card < 1) return false;
  LiftCardAndRedraw(dc, card, true);
  const TableView v = dc.View();
  const int x1 = PileCardLeft(v, name, index, 0, true);
  const int y1 = StartsWith(name, "Fila") ? PileCardTop(v, name, 0, true) : rs.gameObject.GetReserveY(index);
  AnimateCardMove(dc, card, x, y, x1, y1, true, false, false, true);
  // A refill is always a single card, whatever drag came before it.
  rs.drag.DragStackHeight = dc.CH();
  const int steps = UndoStepCount(rs.piles);
  const bool moved = ExecuteMove(engine, card, name);
  RenewSource(engine, source);
  DeleteNestedStep(rs.piles, steps);
  if (!moved) RedrawTableFromPiles(dc);
  return moved;
}

void FillGridSlotFromStock(EngineContext& engine, const std::string& name, int index, int slot, int x, int y,
                           int card, int source) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  if (card < 1 || index < 0 || index >= ActiveTableauCount(rs.gameParams)) return;
  PileText& column = rs.piles.tableauPiles[size_t(index)];
  if (slot < 0 || size_t(slot) >= CellCount(column)) return;
  LiftCardAndRedraw(dc, card, true);
  RemoveCardFromPiles(rs.piles, rs.gameParams, card);
  const int n = int(CellCount(column));
  const TableView v = dc.View();
  const int x1 = PileCardLeft(v, name, index, n - slot, true), y1 = PileCardTop(v, name, n - slot, true);
  AnimateCardMove(dc, card, x, y, x1, y1, true, false, false, true);
  column.replace(size_t(slot) * 3, 3, IntToZeroPadded(card, 3));
  SetCardFaceFlag(rs.cardTable, card, "1");
  RenewSource(engine, source);
  Canvas back = dc.Back();
  RedrawNamedPile(dc, name, 0, 0, back, false);
  CopyBackBufferToScreen(dc);
}
