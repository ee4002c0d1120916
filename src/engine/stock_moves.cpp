#include "engine/stock_moves.h"

#include "core/helpers.h"
#include "core/history.h"
#include "core/resources.h"
#include "engine/end_of_game.h"
#include "engine/move_executor.h"
#include "engine/nested_steps.h"
#include "engine/play_history.h"
#include "presentation/card_drawing.h"
#include "presentation/card_images.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"

using platform::Canvas;
using platform::Rect;

namespace {

constexpr char kFillGapsMessage[] = "Fill in any gaps in the tableau before dealing.";

bool SettingOn(const RunState& rs, SettingField f) { return ReadSetting(rs.settings, f) == "Y"; }
bool SettingNotN(const RunState& rs, SettingField f) { return ReadSetting(rs.settings, f) != "N"; }

PileText& StockPile(RunState& rs) { return rs.piles.stockGroup[kStockEntry]; }
PileText& WastePile(RunState& rs) { return rs.piles.stockGroup[kWasteEntry]; }

Rect Widened(const DrawContext& dc, int x, int y) { return {x - 15, y - 15, x + dc.CW() + 15, y + dc.CH() + 15}; }

void RepaintStockEntry(EngineContext& e, int entry) {
  const TMainGame& g = e.rs.gameObject;
  InvalidateAndUpdate(e.dc.window, Widened(e.dc, g.GetStockPileX(entry), g.GetStockPileY(entry)));
}

void DrawStockThickness(DrawContext& dc, bool withDiscard = false) {
  Canvas back = dc.Back();
  for (int entry : {kStockEntry, kWasteEntry, kDiscardEntry})
    if (entry != kDiscardEntry || withDiscard)
      DrawPileThickness(dc, back, kThicknessStockGroup, entry, int(dc.rs.piles.stockGroup[size_t(entry)].size()),
                        false, false);
}

void RestoreCornersAtBase(EngineContext& e, int entry) {
  const TMainGame& g = e.rs.gameObject;
  const int x = g.Word(mg::StockPileBaseX.first + entry), y = g.Word(mg::StockPileBaseY.first + entry);
  RestoreCardCornersOnScreen(e.dc, x, y, x + e.dc.CW(), y + e.dc.CH());
}

// The marker picture of the code (a pile-marker code of the card images).
void BlitMarker(DrawContext& dc, const char* code, int x, int y) {
  for (size_t i = 0; i < kPileMarkerCodes.size(); ++i)
    if (std::string(kPileMarkerCodes[i]) == code) {
      Canvas screen = dc.Screen();
      BlitCardBitmap(dc, dc.pics.PileMarkers[i], x, y, screen);
      return;
    }
}

// The place of the empty-stock picture: the stock, or the empty waste of a game without a
// stock pile; false when there is nothing to draw.
bool EmptyStockPlace(const RunState& rs, int& x, int& y) {
  const GameParamsT& p = rs.gameParams;
  const TMainGame& g = rs.gameObject;
  int entry = -1;
  if (p[gp::HasStock] == 1) {
    if (rs.piles.stockGroup[kStockEntry].empty()) entry = kStockEntry;
  } else if (p[gp::HasWaste] == 1 && rs.piles.stockGroup[kWasteEntry].empty()) {
    entry = kWasteEntry;
  }
  if (entry < 0) return false;
  x = g.GetStockPileX(entry);
  y = g.GetStockPileY(entry);
  return true;
}

void ShowEmptyStock(EngineContext& e, const char* code) {
  int x = 0, y = 0;
  if (EmptyStockPlace(e.rs, x, y)) BlitMarker(e.dc, code, x, y);
}

// The waste turned over into the stock: its top card becomes the stock's bottom card.
void RedealWaste(EngineContext& e) {
  RunState& rs = e.rs;
  DrawContext& dc = e.dc;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  g.SetWord(mg::StockPass, g.Word(mg::StockPass) + 1);
  SaveHistorySnapshot(rs, 1, true);
  PileText& stock = StockPile(rs);
  PileText& waste = WastePile(rs);
  stock.clear();
  const std::string face = p[gp::StockFaceDown] == 0 ? "1" : "0";
  const bool animate = SettingNotN(rs, sb::RedealAnimation);
  if (animate)
    PlayEventSoundLoop(rs.settings, rs.state, "Redeal", SettingOn(rs, sb::SoundsRedeal));
  else
    PlayEventSound(rs.settings, rs.state, "Red_no_a", SettingOn(rs, sb::SoundsRedealWithoutAnimation));
  while (CellCount(waste) > 0) {
    const int card = TopCard(waste);
    if (animate) {
      DrawStockThickness(dc);  // which also places the piles' top cards
      const int sx = g.GetStockPileX(kStockEntry), sy = g.GetStockPileY(kStockEntry);
      const int wx = g.GetStockPileX(kWasteEntry), wy = g.GetStockPileY(kWasteEntry);
      RepaintStockEntry(e, kStockEntry);
      RepaintStockEntry(e, kWasteEntry);
      AnimateCardMove(dc, p[gp::StockFaceDown] == 1 ? -1 : card, wx, wy, sx, sy, true, false, false, true);
    }
    PushCard(rs.cardTable, rs.piles.stockGroup, kStockEntry, card, face);
    if (CellCount(stock) == 1) RestoreCornersAtBase(e, kStockEntry);
    waste.resize(waste.size() - 3);
  }
  if (animate) {
    DrawStockThickness(dc);
    const int wx = g.GetStockPileX(kWasteEntry), wy = g.GetStockPileY(kWasteEntry);
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    DrawEmptyPileMarker(dc, kMarkerWaste, wx, wy, -1, screen);
    DrawEmptyPileMarker(dc, kMarkerWaste, wx, wy, -1, back);
    BusyWait(100);
    StopSound();
  }
  // The pyramid: a selected waste card that went back into the stock is no longer selected.
  if (p[gp::SpecialRule] == 4) {
    PileText& selection = rs.piles.foundationPiles[0];
    const int bottom = BottomCard(stock);
    for (size_t k = 0; k < 2 && k < CellCount(selection); ++k)
      if (CellValue(selection, k) == bottom) {
        selection.erase(k * 3, 3);
        break;
      }
  }
}

// Up to CardsPerStockClick cards from the stock to the waste or the discard pile.
void DealFromStock(EngineContext& e, bool toWaste) {
  RunState& rs = e.rs;
  DrawContext& dc = e.dc;
  const GameParamsT& p = rs.gameParams;
  const TMainGame& g = rs.gameObject;
  const int receiver = toWaste ? kWasteEntry : kDiscardEntry;
  const std::string receiverName = toWaste ? "Mazzo_Vis" : "Mazzo_Waste";
  PileText& stock = StockPile(rs);
  const int so = rs.drag.ShadowOffset;
  for (int k = 0; k < p[gp::CardsPerStockClick] && !stock.empty(); ++k) {
    const int card = TopCard(stock);
    PushCard(rs.cardTable, rs.piles.stockGroup, receiver, card, "1");
    stock.resize(stock.size() - 3);
    DrawStockThickness(dc, !toWaste);
    const int sx = g.GetStockPileX(kStockEntry), sy = g.GetStockPileY(kStockEntry);
    RepaintStockEntry(e, kStockEntry);
    {
      Canvas screen = dc.Screen();
      Canvas back = dc.Back();
      DrawPileTop(dc, "Mazzo", 0, screen);
      DrawPileTop(dc, "Mazzo", 0, back);
    }
    RepaintStockEntry(e, kWasteEntry);
    if (receiver != kWasteEntry) RepaintStockEntry(e, receiver);
    const TableView v = dc.View();
    const int rx = PileCardLeft(v, receiverName, 0, 0, false), ry = PileCardTop(v, receiverName, 0, false);
    if (SettingNotN(rs, sb::CardsAnimate)) {
      Canvas screen = dc.Screen();
      DrawCardFace(dc, card, sx - so, sy - so, kPileKindStock, -1, screen, false);
      BusyWait(10);
      AnimateCardMove(dc, card, sx - so, sy - so, rx, ry, true, false, false, true);
    } else {
      Canvas screen = dc.Screen();
      Canvas back = dc.Back();
      DrawCardFace(dc, card, rx, ry, kPileKindStock, -1, screen, false);
      DrawCardFace(dc, card, rx, ry, kPileKindStock, -1, back, false);
    }
    RaiseMaxDrawnBottom(dc, ry);
    PlayEventSound(rs.settings, rs.state, "Stock", SettingOn(rs, sb::SoundsStock));
    if (CellCount(stock) == 1) RestoreCornersAtBase(e, kStockEntry);
    // The corners of the pile that received the card, whichever it is.
    if (CellCount(rs.piles.stockGroup[size_t(receiver)]) == 1) RestoreCornersAtBase(e, receiver);
    SetStateFlag(rs.state, GameWonFlag, IsGameWon(rs) ? 1 : 0);
  }
}

std::string TwoDigits(int n) { return IntToZeroPadded(n, 2); }

bool ColumnsAllHoldCards(const RunState& rs) {
  for (int j = 0; j < ActiveTableauCount(rs.gameParams); ++j)
    if (rs.piles.tableauPiles[size_t(j)].empty()) return false;
  return true;
}

int Counter(const RunState& rs) { return int(GetStateValue(rs.state, SpecialRuleCounter)); }
void RaiseCounter(RunState& rs) { SetStateValue(rs.state, SpecialRuleCounter, Counter(rs) + 1); }

// Mode 9 of a game with a waste: short columns are topped up to three cards, the waste being
// turned over at once when the stock runs out, then the waste deal.
bool TopUpColumnsThenDeal(EngineContext& e) {
  RunState& rs = e.rs;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  bool redealt = false, result = false;
  int count = 0;
  for (int j = 1; j <= ActiveTableauCount(p); ++j) {
    for (int t = 0; t < 3 && CellCount(rs.piles.tableauPiles[size_t(j - 1)]) < 3; ++t) {
      // Unlimited passes do not redeal here: that stock is turned by its own press and release.
      if (StockPile(rs).empty() && !WastePile(rs).empty() && g.Word(mg::StockPass) < p[gp::StockPasses]) {
        g.SetWord(mg::EmptyStockPressed, 1);
        if (ExecuteMove(e, j, "Mazzo_Vis")) result = true;
        redealt = true;
        g.SetWord(mg::EmptyStockPressed, 0);
      } else if (!StockPile(rs).empty()) {
        if (ExecuteMove(e, count + 1, "Add_Tableau_" + TwoDigits(j))) result = true;
        ++count;
      }
    }
  }
  if (!redealt && ExecuteMove(e, 0, "Mazzo_Vis")) result = true;
  return result;
}

// A game without a waste: the first of the row modes that applies.
bool PressStockWithoutWaste(EngineContext& e, int top) {
  RunState& rs = e.rs;
  const GameParamsT& p = rs.gameParams;
  const int columns = ActiveTableauCount(p), reserves = ActiveReserveCount(p);
  auto tableauMode = [&](int j) { return j >= 1 && j <= columns ? p[gp::TableauStockDealModes(j)] : 0; };
  auto reserveMode = [&](int j) { return j >= 1 && j <= reserves ? p[gp::ReserveStockDealModes(j)] : 0; };
  const int firstColumn = p[gp::TableauStockDealModes(1)];
  const int lastColumn = tableauMode(columns);
  const int firstReserve = p[gp::ReserveStockDealModes(1)];
  const int lastReserve = reserveMode(reserves);
  const int redeal = p[gp::RedealMode];
  const bool stockHolds = !StockPile(rs).empty();

  if ((redeal > 0 && !stockHolds) || redeal == 6) return ExecuteMove(e, top, "Mazzo_Redeal");
  if (firstColumn == 1 || lastColumn == 1) {
    bool result = ExecuteMove(e, 1, "Add_Tableaus");
    if (firstReserve == 5 && ExecuteMove(e, 1, "Add_Reserves")) result = true;
    return result;
  }
  if (firstColumn == 2 || lastColumn == 2) {
    if (ColumnsAllHoldCards(rs)) return ExecuteMove(e, 1, "Add_Tableaus");
    ShowInfoMessage(kFillGapsMessage);
    return false;
  }
  if (firstReserve == 1 || lastReserve == 1) return ExecuteMove(e, 1, "Add_Reserves");
  if (firstReserve == 3) {
    if (StockPile(rs).size() == 24) return ExecuteMove(e, 1, "Add_Tableaus_Last");
    bool result = ExecuteMove(e, 1, "Add_Reserves");
    if (ExecuteMove(e, 1, "Add_Reserves")) result = true;
    return result;
  }
  if (firstReserve == 4 && stockHolds) {
    RaiseCounter(rs);
    const int r = Counter(rs) % 2 == 0 ? 2 : 1;
    int n = 0;
    for (int i = 1; i <= 3 && !StockPile(rs).empty(); ++i)
      if (ExecuteMove(e, i, "Add_Reserve_" + std::to_string(r))) ++n;
    if (n > 0) ReplaceLastMoveRecord(rs.piles.moveRecords, 2);
    return n > 0;
  }
  if (firstColumn == 8 || tableauMode(9) == 8) {
    int n = 0;
    for (int l = 1; l <= columns; ++l) {
      if (tableauMode(l) != 8) continue;
      for (int i = 1; i <= 4 && !StockPile(rs).empty(); ++i)
        if (ExecuteMove(e, l + i - 1, "Add_Tableau_" + TwoDigits(l))) ++n;
    }
    return n > 0;
  }
  if (firstColumn == 10 && stockHolds) {
    RaiseCounter(rs);
    const int b = (Counter(rs) - 1) * 8;
    int n = 0;
    for (int c = b; c <= b + 7 && !StockPile(rs).empty(); ++c)
      if (ExecuteMove(e, c + 1 - b, "Add_Tableau_" + std::to_string(c + 1))) ++n;
    if (n > 0) ReplaceLastMoveRecord(rs.piles.moveRecords, 2);
    return n > 0;
  }
  if (firstColumn == 11 && stockHolds) {
    RaiseCounter(rs);
    int n = 0;
    for (int c = 1; c <= columns; ++c)
      if (ExecuteMove(e, 1, "Add_Tableau_" + std::to_string(c))) ++n;
    if (n > 0) ReplaceLastMoveRecord(rs.piles.moveRecords, 2);
    return n > 0;
  }
  if (p[gp::DiscardLayoutCode] != 0) return ExecuteMove(e, top, "Mazzo_Waste");
  return false;
}

}  // namespace

bool PassesRemain(const RunState& state) {
  const int passes = state.gameParams[gp::StockPasses];
  return state.gameObject.Word(mg::StockPass) < passes || passes == -1;
}

void ShowEmptyStockPressed(EngineContext& engine) {
  ShowEmptyStock(engine, "005");
  engine.rs.gameObject.SetWord(mg::EmptyStockPressed, 1);
}

void ShowEmptyStockNormal(EngineContext& engine) {
  ShowEmptyStock(engine, "022");
  BusyWait(50);
}

bool ExecuteStockMove(EngineContext& engine, const std::string& targetName) {
  RunState& rs = engine.rs;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  bool result = false, snapshotWanted = true, passCounted = false;
  const bool released = g.Word(mg::EmptyStockPressed) == 1;
  const int redeal = p[gp::RedealMode];

  if (redeal >= 1 && PassesRemain(rs) && (StockPile(rs).empty() || redeal == 6)) {
    // The pass handshake: the press shows the pressed stock, its release counts the pass.
    result = true;
    if (released) {
      SaveHistorySnapshot(rs, 1, true);
      g.SetWord(mg::StockPass, g.Word(mg::StockPass) + 1);
      passCounted = true;
    } else {
      ShowEmptyStockPressed(engine);
    }
  } else if (targetName == "Mazzo_Vis" && StockPile(rs).empty() && CellCount(WastePile(rs)) >= 2 &&
             PassesRemain(rs)) {
    result = true;
    if (!released) {
      ShowEmptyStockPressed(engine);
    } else {
      RedealWaste(engine);
      snapshotWanted = false;
    }
  }

  g.SetWord(mg::MultiCardMove, 0);

  if (!StockPile(rs).empty() && !passCounted) {
    result = true;
    if (snapshotWanted) SaveHistorySnapshot(rs, 1, true);
    DealFromStock(engine, targetName == "Mazzo_Vis");
    if (p[gp::SpecialRule] == 28) {
      RaiseCounter(rs);
      ReplaceLastMoveRecord(rs.piles.moveRecords, 2);
    }
  }

  if (result && g.Word(mg::FirstMoveState) < 1) g.SetWord(mg::FirstMoveState, 1);
  return result;
}

bool PressStock(EngineContext& engine, const std::string& name, int card) {
  RunState& rs = engine.rs;
  const GameParamsT& p = rs.gameParams;
  const int stepsBefore = UndoStepCount(rs.piles);
  bool result = false;
  if (name == "Mazzo_Vis") {
    if (p[gp::RedealMode] > 0 && StockPile(rs).empty() && WastePile(rs).empty())
      result = ExecuteMove(engine, card, "Mazzo_Redeal");
  } else if (name == "Mazzo") {
    const int top = TopCard(StockPile(rs));
    const int special = p[gp::SpecialRule];
    // The pyramid pairs the stock's top card with a selected card; that press is the pairing
    // rules' and deals nothing.
    if (special == 4 && top > 0 && !rs.piles.foundationPiles[0].empty()) return false;
    if (p[gp::HasWaste] == 1) {
      if (p[gp::TableauStockDealModes(1)] == 9) {
        result = TopUpColumnsThenDeal(engine);
      } else {
        const int rule = p[gp::WasteDealRule];
        if (rule == 0 || (rule == 1 && WastePile(rs).empty())) result = ExecuteMove(engine, top, "Mazzo_Vis");
      }
    } else {
      result = PressStockWithoutWaste(engine, top);
    }
    if ((special == 2 || special == 15) && GetStateFlag(rs.state, GameWonFlag)) EndCurrentGame(engine);
  }
  // One undo step for the whole press: the moves after its first fold into the first, which
  // holds the position before the press.
  FoldStepsSince(rs.piles, stepsBefore);
  return result;
}
