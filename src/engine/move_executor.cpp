#include "engine/move_executor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/helpers.h"
#include "core/resources.h"
#include "engine/automatic_moves.h"
#include "engine/column_groups.h"
#include "engine/drag_landing.h"
#include "engine/end_of_game.h"
#include "engine/pairing_rules.h"
#include "engine/play_history.h"
#include "engine/row_deals.h"
#include "engine/selection_moves.h"
#include "engine/stock_moves.h"
#include "presentation/card_drawing.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"

using platform::Canvas;
using platform::Rect;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// What one call of the executor keeps for its common end; every nested call has its own.
struct MoveCall {
  bool result = false;
  bool cardLeftColumn = false;
  std::optional<int> placedY;  // the y of the last position the branch placed or drew
};

class Executor {
 public:
  Executor(EngineContext& engine, MoveCall& call) : e_(engine), rs_(engine.rs), call_(call) {}

  void ToFoundation(int card, int i, bool autoplay);
  void ToColumn(int card, int i);
  void ToReserve(int card, int i, const std::string& targetName);
  void ToDiscard(int card);
  void ToWaste(int card);

 private:
  int Param(int index) const { return rs_.gameParams[index]; }
  TableView View() const { return e_.dc.View(); }
  // The card leaves its pile; a column source marks the call.
  int TakeCard(int card, bool blankInColumn);
  // The undo step, then the card from its pile face up onto entry index of list.
  void MoveOnto(PileList& list, int index, int card, bool blankInColumn = false) {
    SaveHistorySnapshot(rs_, 1, true);
    TakeCard(card, blankInColumn);
    PushCard(rs_.cardTable, list, index, card, "1");
  }
  void Place(int x, int y) {
    LandDragSprite(e_.dc, x, y);
    call_.placedY = y;
  }
  void Sound(const std::string& name, SettingField sw) {
    PlayEventSound(rs_.settings, rs_.state, name, ReadSetting(rs_.settings, sw) == "Y");
  }
  void WonTest() { SetStateFlag(rs_.state, GameWonFlag, IsGameWon(rs_) ? 1 : 0); }
  Rect Widened(int x, int y) const { return {x - 15, y - 15, x + e_.dc.CW() + 15, y + e_.dc.CH() + 15}; }
  void SwapWrongBaseCard(int source, int i);

  EngineContext& e_;
  RunState& rs_;
  MoveCall& call_;
};

int Executor::TakeCard(int card, bool blankInColumn) {
  const GameParamsT& p = rs_.gameParams;
  int kind;
  if (blankInColumn && IsTableauPileCode(FindCardPile(rs_.piles, p, card)))
    kind = BlankCardInPiles(rs_.piles, p, card);
  else
    kind = RemoveCardFromPiles(rs_.piles, p, card);
  if (kind == kPileKindTableau) call_.cardLeftColumn = true;
  return kind;
}

void Executor::ToFoundation(int card, int i, bool autoplay) {
  DrawContext& dc = e_.dc;
  MoveOnto(rs_.piles.foundationPiles, i, card, Param(gp::TableauFanType) == kFanDownWide);
  const std::string name = "Dest" + std::to_string(i + 1);
  TMainGame& g = rs_.gameObject;
  const int baseX = g.Word(mg::FoundationBaseX.first + i), baseY = g.Word(mg::FoundationBaseY.first + i);
  if (FoundationsHaveThickness(dc)) {
    Canvas back = dc.Back();
    DrawPileThickness(dc, back, kThicknessFoundations, i, int(rs_.piles.foundationPiles[size_t(i)].size()), false,
                      false);
    InvalidateAndUpdate(dc.window, Widened(baseX, baseY));
  }
  const TableView v = View();
  Place(PileCardLeft(v, name, i, 0, false), PileCardTop(v, name, 0, false));
  if (Param(gp::FoundationFanType) == kFanSquaredTopDown)
    RestoreColumnTopCorners(dc, i);
  else if (CellCount(rs_.piles.foundationPiles[size_t(i)]) == 1)
    RestoreCardCornersOnScreen(dc, baseX, baseY, baseX + dc.CW(), baseY + dc.CH());
  WonTest();
  call_.result = true;
  if (autoplay)
    Sound("Autoplay", sb::SoundsAutoplay);
  else
    Sound("Foundation", sb::SoundsFoundation);
  if (g.Word(mg::FoundationMarkStyle) != 0) MarkCompletedFoundations(dc, i);
}

void Executor::ToColumn(int card, int i) {
  DrawContext& dc = e_.dc;
  PileText& target = rs_.piles.tableauPiles[size_t(i)];
  const bool shortTarget = CellCount(target) <= 2;
  SaveHistorySnapshot(rs_, 1, true);
  const std::string name = "Fila" + std::to_string(i + 1);
  const int source = FindCardPile(rs_.piles, rs_.gameParams, card);
  std::vector<std::string> stack;
  if (rs_.drag.DragStackHeight != dc.CH()) GetStackFromCard(rs_.piles, rs_.gameParams, stack, card);
  if (stack.empty()) {
    // A single card; also a stack height left over from an earlier drag when the card lies in no
    // column or reserve, so that a card is never lost.
    TakeCard(card, false);
    const TableView v = View();
    const int x = PileCardLeft(v, name, i, 0, true), y = PileCardTop(v, name, 0, true);
    PushCard(rs_.cardTable, rs_.piles.tableauPiles, i, card, "1");
    Place(x, y);
  } else {
    CutStackFromPile(rs_.piles, rs_.gameParams, card);
    call_.cardLeftColumn = true;
    const TableView v = View();
    const int x = PileCardLeft(v, name, i, 0, true), y = PileCardTop(v, name, 0, true);
    const bool untidy = ReadSetting(rs_.settings, sb::UntidyPiles) != "N";
    const bool animate = ReadSetting(rs_.settings, sb::CardsAnimate) != "N";
    if (!animate && untidy) Place(x, y);
    const int maxBottom = rs_.gameObject.Word(mg::MaxDrawnBottom);
    for (const std::string& cell : stack) {
      const int c = CellValue(cell, 0);
      PushCard(rs_.cardTable, rs_.piles.tableauPiles, i, c, "1");
      if (untidy && c >= 1) {
        const TableView now = View();
        const int cx = PileCardLeft(now, name, i, 0, false), cy = PileCardTop(now, name, 0, false);
        Canvas screen = dc.Screen();
        Canvas back = dc.Back();
        DrawCardFace(dc, c, cx, cy, kPileKindTableau, i, screen, false);
        DrawCardFace(dc, c, cx, cy, kPileKindTableau, i, back, false);
        call_.placedY = cy;
      }
    }
    rs_.gameObject.SetWord(mg::MaxDrawnBottom, maxBottom);
    if (!animate && !untidy) Place(x, y);
    if (!call_.placedY) call_.placedY = y;
    // The strip reaches below the whole stack and its shadow, not only below its first card.
    const int tx = rs_.tableau.TableauX[size_t(i)];
    const int bottom = std::max(y + std::max(rs_.drag.DragStackHeight, dc.CH()), *call_.placedY + dc.CH());
    InvalidateAndUpdate(dc.window, {tx - 2, ColumnY(rs_, i), tx + dc.CW() + 2 + rs_.drag.ShadowOffset,
                                    bottom + rs_.drag.ShadowOffset});
  }
  if (shortTarget || CellCount(target) < 2) RestoreColumnTopCorners(dc, i);
  if (IsTableauPileCode(source)) RemoveCompletedSequence(e_, source - 1);
  RemoveCompletedSequence(e_, i);
  Sound("Tableau", sb::SoundsTableau);
  if (Param(gp::TableauBuildCodes(i + 1)) == 71) RemoveNeighbourPair(e_, source, i);
  const int special = Param(gp::SpecialRule);
  if (special == 43 || special == 44) {
    ComputeScore(e_);
    WonTest();
  }
  if (special == 49) {
    SwapWrongBaseCard(source, i);
    ComputeScore(e_);
    WonTest();
  }
  call_.result = true;
}

// Special rule 49: a column starts with the rank of its base code. A card put onto a lone card
// of another rank takes its place, and the lone card goes to the column the moved card came from
// (on top of what that column still holds, so that no card is lost).
void Executor::SwapWrongBaseCard(int source, int i) {
  PileText& target = rs_.piles.tableauPiles[size_t(i)];
  if (CellCount(target) != 2 || !IsTableauPileCode(source) || source - 1 == i) return;
  const int bottom = CellValue(target, 0), moved = CellValue(target, 1);
  if (CardRank(bottom) == Param(gp::TableauBaseCodes(i + 1))) return;
  DrawContext& dc = e_.dc;
  BusyWait(100);
  const std::string sourceName = "Fila" + std::to_string(source);
  const TableView v = View();
  const int x1 = PileCardLeft(v, sourceName, source - 1, 0, true), y1 = PileCardTop(v, sourceName, 0, true);
  AnimateCardMove(dc, bottom, ColumnX(rs_, i), ColumnY(rs_, i), x1, y1, true, false, false, true);
  PushCard(rs_.cardTable, rs_.piles.tableauPiles, source - 1, bottom, "1");
  target = IntToZeroPadded(moved, 3);
  RestoreColumnTopCorners(dc, source - 1);
}

void Executor::ToReserve(int card, int i, const std::string& targetName) {
  DrawContext& dc = e_.dc;
  MoveOnto(rs_.piles.reservePiles, i, card);
  const std::string name = "Appogg" + targetName.substr(6);
  const TableView v = View();
  const int x = PileCardLeft(v, name, i, 0, false), y = PileCardTop(v, name, 0, false);
  Place(x, y);
  if (!(Param(gp::ReserveFanType) == kFanDown && CellCount(rs_.piles.reservePiles[size_t(i)]) > 1))
    RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
  Sound("Tableau", sb::SoundsTableau);
  call_.result = true;
}

void Executor::ToDiscard(int card) {
  DrawContext& dc = e_.dc;
  MoveOnto(rs_.piles.stockGroup, kDiscardEntry, card);
  const PileText& discard = rs_.piles.stockGroup[kDiscardEntry];
  Canvas screen = dc.Screen();
  DrawPileThickness(dc, screen, kThicknessStockGroup, kDiscardEntry, int(discard.size()), false, true);
  const int x = rs_.gameObject.GetStockPileX(kDiscardEntry), y = rs_.gameObject.GetStockPileY(kDiscardEntry);
  Place(x, y);
  if (CellCount(discard) == 1) RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
  WonTest();
  if (Param(gp::SpecialRule) == 12) Sound("Eddy", sb::SoundsFoundation);
  call_.result = true;
}

void Executor::ToWaste(int card) {
  DrawContext& dc = e_.dc;
  MoveOnto(rs_.piles.stockGroup, kWasteEntry, card);
  Canvas back = dc.Back();
  DrawPileThickness(dc, back, kThicknessStockGroup, kWasteEntry, int(rs_.piles.stockGroup[kWasteEntry].size()), false,
                    false);
  const int x = rs_.gameObject.GetStockPileX(kWasteEntry), y = rs_.gameObject.GetStockPileY(kWasteEntry);
  InvalidateAndUpdate(dc.window, Widened(x, y));
  Place(x, y);
  RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
  WonTest();
  Sound("Tableau", sb::SoundsTableau);
  call_.result = true;
}

bool StockNearlyEmpty(const PileStore& piles) {
  return piles.stockGroup[kStockEntry].empty() && CellCount(piles.stockGroup[kWasteEntry]) <= 1;
}

// The pile number of a placing target inside 1..count, else 0.
int TargetNumber(const std::string& name, size_t prefixLength, int count) {
  const int n = PileNumberInName(name, prefixLength);
  return n >= 1 && n <= count ? n : 0;
}

bool IsRowDealName(const std::string& name) {
  return StartsWith(name, "Add_Tableau") || StartsWith(name, "Add_Reserve") || name == "Fill_Tableaus" ||
         name == "Add_Tableaus_Last";
}

}  // namespace

bool CanFillTableaus(const RunState& state, int movedCard, const std::string& targetName, std::array<int, 4>& kinds) {
  if (state.gameParams[gp::FirstMoveToFoundation] != 1 || state.gameObject.Word(mg::OpeningMoveCount) != 0)
    return true;
  if (FindCardPile(state.piles, state.gameParams, movedCard) < 1) return false;
  if (!targetName.empty() && !StartsWith(targetName, "Dest")) return false;
  for (int& kind : kinds)
    if (kind != kPileKindFoundation) kind = -1;
  return true;
}

bool ExecuteMove(EngineContext& engine, int movedCard, const std::string& targetName) {
  RunState& rs = engine.rs;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  if (p[gp::FirstMoveToFoundation] != 0 && g.Word(mg::OpeningMoveCount) == 0) {
    std::array<int, 4> scratch{};
    if (!CanFillTableaus(rs, movedCard, targetName, scratch)) return false;
  }
  // A placing target must name a pile of the game; one that does not is refused whole.
  int foundation = 0, column = 0, reserve = 0;
  const bool autoplayTarget = StartsWith(targetName, "Dest_Autoplay");
  if (StartsWith(targetName, "Mazzo")) {
  } else if (StartsWith(targetName, "Dest")) {
    foundation = TargetNumber(targetName, autoplayTarget ? 13 : 4, ActiveFoundationCount(p));
    if (foundation == 0) return false;
  } else if (StartsWith(targetName, "Fila")) {
    column = TargetNumber(targetName, 4, ActiveTableauCount(p));
    if (column == 0) return false;
  } else if (StartsWith(targetName, "Appogg")) {
    reserve = TargetNumber(targetName, 6, ActiveReserveCount(p));
    if (reserve == 0) return false;
  }

  // So must its card: 0 would move an empty slot.
  const bool placing = foundation > 0 || column > 0 || reserve > 0 || targetName == "Waste" || targetName == "Stock02";
  if (placing && (movedCard < 1 || movedCard > kCardCount)) return false;

  MoveCall call;
  Executor executor(engine, call);
  const bool stockWasNearlyEmpty = StockNearlyEmpty(rs.piles);
  if (StartsWith(targetName, "Mazzo")) {
    call.result = ExecuteStockMove(engine, targetName);
  } else if (foundation > 0) {
    executor.ToFoundation(movedCard, foundation - 1, autoplayTarget);
  } else if (column > 0) {
    executor.ToColumn(movedCard, column - 1);
  } else if (reserve > 0) {
    executor.ToReserve(movedCard, reserve - 1, targetName);
  } else if (targetName == "Waste") {
    executor.ToDiscard(movedCard);
  } else if (targetName == "Stock02") {
    executor.ToWaste(movedCard);
  } else if (IsRowDealName(targetName) && !rs.piles.stockGroup[kStockEntry].empty()) {
    call.result = ExecuteRowDeal(engine, targetName);
  } else if (targetName == "Selezionate_Dest") {
    call.result = RemoveSelectionToDiscard(engine);
  } else if (targetName == "Selezionate_Fila") {
    call.result = RefillEmptyColumnsFromStock(engine);
  } else if (targetName == "Stock_To_Pile_Monte_Carlo") {
    call.result = CloseColumnGapsAndRefill(engine);
  }

  // The common end, for every call that passed the entry test.
  DrawContext& dc = engine.dc;
  if (!stockWasNearlyEmpty && StockNearlyEmpty(rs.piles)) {
    const int x = g.GetStockPileX(kStockEntry), y = g.GetStockPileY(kStockEntry);
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    DrawEmptyPileMarker(dc, kMarkerStock, x, y, -1, screen);
    DrawEmptyPileMarker(dc, kMarkerStock, x, y, -1, back);
  }
  const int special = p[gp::SpecialRule];
  if (call.result && special != 9 && special != 59) ComputeScore(engine);
  if (call.placedY) {
    const int lowest = *call.placedY + rs.drag.DragStackHeight + dc.Scroll();
    if (lowest > g.Word(mg::MaxDrawnBottom)) g.SetWord(mg::MaxDrawnBottom, lowest);
  }
  if (call.cardLeftColumn && !IsAutoplayActive(rs)) AutoFaceUpTableaus(engine);
  if (call.result) SaveHistorySnapshot(rs, 0, true);
  if (g.Word(mg::OpeningMoveCount) <= 1) g.SetWord(mg::OpeningMoveCount, g.Word(mg::OpeningMoveCount) + 1);
  if (p[gp::FillAfterFirstMove] != 0 && g.Word(mg::OpeningMoveCount) == 1) TriggerFillTableaus(engine);
  if (special == 31 || special == 34 || special == 35 || (special == 52 && StartsWith(targetName, "Appogg")))
    SetStateFlag(rs.state, GameWonFlag, IsGameWon(rs) ? 1 : 0);
  return call.result;
}
