#include "engine/play_controller.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/resources.h"
#include "engine/automatic_moves.h"
#include "engine/click_moves.h"
#include "engine/column_fill.h"
#include "engine/drag_landing.h"
#include "engine/drops.h"
#include "engine/end_of_game.h"
#include "engine/game_setup.h"
#include "engine/move_executor.h"
#include "engine/pairing_rules.h"
#include "engine/play_history.h"
#include "engine/selection_moves.h"
#include "engine/discard_pairing_presses.h"
#include "engine/stack_rules.h"
#include "engine/stock_moves.h"
#include "platform/screen.h"
#include "presentation/card_drawing.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;
using platform::Rect;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool Setting(const RunState& rs, SettingField f, const char* value) { return ReadSetting(rs.settings, f) == value; }
bool ShadowsOn(const RunState& rs) { return !Setting(rs, sb::CardsShadowed, "N"); }
bool AnimateOn(const RunState& rs) { return !Setting(rs, sb::CardsAnimate, "N"); }

enum class Lift { None, Single, Alone, Stack };

class Press {
 public:
  Press(EngineContext& engine, const TablePress& press) : e_(engine), rs_(engine.rs), press_(press) {}
  bool Run();

 private:
  int Param(int index) const { return rs_.gameParams[index]; }
  bool Left() const { return press_.button == kLeftButton; }
  bool FaceUp(int card) const { return card >= 1 && !IsCardFaceDown(rs_.cardTable, card); }
  bool StackMayMove(int card) { return CanMoveStackSize(rs_, card, false); }
  void ColumnRules(int column);
  bool LeftPileRules();
  void ShowWhole(int index);
  bool RightPileRules();
  void LiftCard();

  EngineContext& e_;
  RunState& rs_;
  const TablePress& press_;
  Lift lift_ = Lift::None;
  bool result_ = false;
  bool ended_ = false;  // a special rule took the press
  int stackBottom_ = 0;
  bool shownWhole_ = false;  // a partly hidden card is shown in full until the release
};

bool Press::Run() {
  const int special = Param(gp::SpecialRule);
  if (StartsWith(press_.name, "Fila") && press_.card > 0) {
    ColumnRules(PileNumberInName(press_.name, 4) - 1);
    if (ended_) return result_;
  }
  if (!Left()) return RightPileRules();
  if (!LeftPileRules() || lift_ == Lift::None) return result_;
  LiftCard();
  if (special == 2 || special == 12 || special == 15) {
    if (DiscardLiftedCard(e_, press_.card)) result_ = true;
  }
  return result_;
}

void Press::ColumnRules(int column) {
  const int special = Param(gp::SpecialRule);
  const int fan = Param(gp::TableauFanType);
  const int card = press_.card;
  if ((Left() && (special == 2 || special == 15)) || special == 12 || (Left() && (special == 3 || special == 4)) ||
      special == 33 || special == 36 || special == 37 || special == 39) {
    const SpecialPressResult r = SpecialColumnPress(e_, press_);
    result_ = r.moved;
    if (r.lift && Left()) {
      lift_ = Lift::Single;
      return;
    }
    ended_ = true;
    return;
  }
  if (!Left() && (special == 32 || special == 46)) return;
  if (special == 40 || special == 53 || special == 54) return;
  // A face-down card is never lifted: its picture would show its face.
  if (fan == 8 || fan == 9) {
    if (FaceUp(card) && StackMayMove(card)) lift_ = Lift::Single;
    return;
  }
  if (special == 61) return;
  if (fan == 12) {
    if (FaceUp(card) && StackMayMove(card)) lift_ = Lift::Single;
    return;
  }
  const int rows = Param(gp::FixedBlockRows);
  if (Left() && rows > 0 && column < rows * Param(gp::FixedBlockCols)) return;
  if (IsTopOfTableauOrReserve(rs_, card) && Left()) {
    if (FaceUp(card)) {
      if (StackMayMove(card)) lift_ = Lift::Single;
    } else {
      TurnCardFaceUp(e_, card, press_.rect.left, press_.rect.top, column);
    }
    return;
  }
  if (Left() && IsValidMovingSequence(rs_, card, column)) {
    if (!StackMayMove(card) || !FaceUp(card)) return;
    lift_ = Lift::Stack;
    stackBottom_ = PileBottom(e_.dc.View(), press_.name);
    return;
  }
  if (press_.button == kRightButton && FaceUp(card) && Setting(rs_, sb::ShowPartialHiddenCard, "Y"))
    ShowWhole(column);
}

// Drawn on the screen only: the release puts back what BackBuffer shows there.
void Press::ShowWhole(int index) {
  Canvas screen = e_.dc.Screen();
  DrawCardFace(e_.dc, press_.card, press_.rect.left, press_.rect.top, -1, index, screen, false);
  shownWhole_ = true;
  rs_.drag.PartialShownX = press_.rect.left;
  rs_.drag.PartialShownY = press_.rect.top;
}

// A left press after the column rules; false when the press is over.
bool Press::LeftPileRules() {
  const std::string& name = press_.name;
  const int card = press_.card;
  if (name == "Mazzo") {
    if (PyramidStockPress(e_, press_)) return false;
    result_ = PressStock(e_, name, card);
    return false;
  }
  if (name == "Mazzo_Vis") {
    if (card != 0 && Param(gp::WasteFaceDown) == 0) {
      const int special = Param(gp::SpecialRule);
      if (special == 4 || special == 61) {
        const SpecialPressResult r = SpecialWastePress(e_, press_);
        result_ = r.moved;
        if (!r.lift) return false;
      }
      if (TopCard(rs_.piles.stockGroup[kWasteEntry]) == card) lift_ = Lift::Single;
      return true;
    }
    result_ = PressStock(e_, name, card);
    return false;
  }
  if (StartsWith(name, "Dest")) {
    if (card == 0) return false;
    const int n = PileNumberInName(name, 4);
    const PileText& pile = PileAt(rs_.piles.foundationPiles, n - 1);
    if (TopCard(pile) != card) return false;
    const int takeBack = Param(gp::FoundationTakeBack);
    if (takeBack == 1 || (takeBack == 2 && CellCount(pile) > 1) || (takeBack == 3 && IsJoker(card)))
      lift_ = Lift::Single;
    return true;
  }
  if (StartsWith(name, "Appogg")) {
    const int n = PileNumberInName(name, 6);
    const PileText& pile = PileAt(rs_.piles.reservePiles, n - 1);
    if (card < 1 || !PileHoldsCard(pile, card)) return false;
    const bool top = TopCard(pile) == card;
    switch (Param(gp::ReserveAccessRule)) {
      case -14: break;
      case -15:
        if (IsColumnGroupClear(rs_, card)) lift_ = top ? Lift::Single : Lift::Alone;
        break;
      case -11:
        if (!top)
          lift_ = Lift::Alone;
        else if (FaceUp(card))
          lift_ = Lift::Single;
        break;
      default:
        if (top && FaceUp(card)) lift_ = Lift::Single;
    }
    return true;
  }
  return true;
}

bool Press::RightPileRules() {
  if (press_.button == kRightButton && StartsWith(press_.name, "Appogg")) {
    const int fan = Param(gp::ReserveFanType);
    if ((fan == 1 || fan == 2) && FaceUp(press_.card) && Setting(rs_, sb::ShowPartialHiddenCard, "Y"))
      ShowWhole(PileNumberInName(press_.name, 6) - 1);
  }
  if (!shownWhole_) SystemBeep(0);
  return result_;
}

void Press::LiftCard() {
  DrawContext& dc = e_.dc;
  TMainGame& g = rs_.gameObject;
  const int card = press_.card;
  const Rect& hit = press_.rect;
  g.SetWord(mg::DragSpriteX, press_.x);
  g.SetWord(mg::DragSpriteY, press_.y);
  g.SetWord(mg::DraggedCard, card);
  rs_.drag.GrabOffsetX = press_.x - hit.left;
  rs_.drag.GrabOffsetY = press_.y - hit.top;
  Rect r = CardRectAt(dc, hit.left, hit.top);
  if (lift_ == Lift::Stack) {
    r.bottom = stackBottom_;
    rs_.drag.DragStackHeight = stackBottom_ - hit.top;
    QImage& image = dc.pics.DragImage;
    const int screenHeight = std::max(platform::GetScreen().height, rs_.drag.DragStackHeight);
    if (image.height() < screenHeight) platform::ResizeBitmap(image, std::max(image.width(), dc.CW()), screenHeight);
  }
  SetDragRects(dc, r.left, r.top, r.right, r.bottom);
  BuildDragImage(dc);
  LiftCardAndRedraw(dc, card, lift_ != Lift::Stack);
  const int so = rs_.drag.ShadowOffset;
  if (ShadowsOn(rs_)) {
    MoveDragSprite(dc, hit.left - so + 2, hit.top - so + 2, false, true);
    rs_.drag.GrabOffsetX += so - 2;
    rs_.drag.GrabOffsetY += so - 2;
    PlayEventSound(rs_.settings, rs_.state, "card_up", Setting(rs_, sb::SoundsCardUp, "Y"));
  } else if (lift_ == Lift::Alone || !Setting(rs_, sb::UntidyPiles, "N")) {
    MoveDragSprite(dc, hit.left, hit.top, false, true);
  }
}

// The place of the card at cell position (from the bottom) of a row-fanned or grid column.
int CardsAbove(const PileText& text, size_t cell) { return int(CellCount(text) - cell); }

}  // namespace

bool TableMouseDown(EngineContext& engine, int button, bool ctrl, int x, int y) {
  RunState& rs = engine.rs;
  TMainGame& g = rs.gameObject;
  if (!GetStateFlag(rs.state, GameRunningFlag)) {
    // A double click that ended the deal leaves its flag for this press, not for the next deal's.
    SetStateFlag(rs.state, IgnoreNextPressFlag, 0);
    return false;
  }
  if (g.Word(mg::DraggedCard) != 0) return false;
  g.SetWord(mg::Dragging, 0);
  if (GetStateFlag(rs.state, IgnoreNextPressFlag)) {
    SetStateFlag(rs.state, IgnoreNextPressFlag, 0);
    return false;
  }
  RefreshTimeDisplay(engine);
  g.SetWord(mg::PressX, x);
  g.SetWord(mg::PressY, y);
  TablePress press;
  press.button = button;
  press.ctrl = ctrl;
  press.x = x;
  press.y = y;
  HitTestTable(engine.dc.View(), x, y, press.card, press.rect, press.name);
  const GameParamsT& p = rs.gameParams;
  const int special = p[gp::SpecialRule];
  if (button == kRightButton && !ctrl && special != 32 && special != 46 && special != 33) {
    RightClickAutoMove(engine, press.name, press.card, press.rect);
    return false;
  }
  if (button == kRightButton && ctrl && press.name.empty()) return false;
  if (p[gp::ClickMovesAlways] == 1) {
    AutoMoveCard(engine, false, false, true, true, true, press.name, press.card, press.rect);
    return false;
  }
  rs.drag.DragStackHeight = engine.dc.CH();
  if (p[gp::SelectionGame] != 0) return SelectionPress(engine, press);
  return Press(engine, press).Run();
}

void TableMouseMove(EngineContext& engine, int x, int y) {
  RunState& rs = engine.rs;
  TMainGame& g = rs.gameObject;
  if (g.Word(mg::DraggedCard) != 0) {
    g.SetWord(mg::Dragging, 1);
    engine.window.SetTableCursor(TableCursorFor(rs.settings, true));
    MoveDragSprite(engine.dc, x - rs.drag.GrabOffsetX, y - rs.drag.GrabOffsetY, false, true);
    return;
  }
  if (g.Word(mg::EmptyStockPressed) == 1) {
    const int entry = rs.gameParams[gp::HasStock] == 1 ? kStockEntry : kWasteEntry;
    const int px = g.GetStockPileX(entry), py = g.GetStockPileY(entry);
    const bool inside = px <= x && x <= px + engine.dc.CW() && py <= y && y <= py + engine.dc.CH();
    if (!inside) {
      ShowEmptyStockNormal(engine);
      g.SetWord(mg::EmptyStockPressed, 0);
    }
  }
}

void TableMouseUp(EngineContext& engine) {
  RunState& rs = engine.rs;
  TMainGame& g = rs.gameObject;
  if (g.Word(mg::EmptyStockPressed) == 1) {
    ShowEmptyStockNormal(engine);
    ExecuteMove(engine, 0, "Mazzo_Vis");
    g.SetWord(mg::EmptyStockPressed, 0);
  }
  bool ended = false;
  const int card = g.Word(mg::DraggedCard);
  if (card != 0) {
    const Rect r = engine.dc.pics.DragSpriteRect;
    bool won = false;
    if (g.Word(mg::Dragging) == 1) {
      if (DropCardAt(engine, card, r, false, true, false, -1, 0))
        won = GetStateFlag(rs.state, GameWonFlag) != 0;
      else
        ReturnCardToPile(engine, card);
    } else {
      ReturnCardToPile(engine, card);
    }
    g.SetWord(mg::DraggedCard, 0);
    g.SetWord(mg::LiftedPileTop, 0);
    g.SetWord(mg::Dragging, 0);
    if (won) {
      EndCurrentGame(engine);
      ended = true;
    }
  }
  RestoreLastHighlightArea(engine.dc);
  // A deal that ended here (and perhaps a new one chosen meanwhile) is not played on by itself.
  if (ended || !GetStateFlag(rs.state, GameRunningFlag)) return;
  FillEmptyTableaus(engine);
  if (IsAutoplayActive(rs)) {
    while (GetStateFlag(rs.state, GameRunningFlag) && RunAutoPlay(engine)) FillEmptyTableaus(engine);
  }
}

void TableDoubleClick(EngineContext& engine) { DoubleClickAutoMove(engine, true, true); }

void ReturnCardToPile(EngineContext& engine, int card) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  TMainGame& g = rs.gameObject;
  const GameParamsT& p = rs.gameParams;
  const TableView v = dc.View();
  const int cw = dc.CW(), ch = dc.CH();

  const int wx = g.GetStockPileX(kWasteEntry), wy = g.GetStockPileY(kWasteEntry);
  if (ReturnCardToNamedPile(engine, card, rs.piles.stockGroup[kWasteEntry], "Mazzo_Vis", 1, wy, wx)) {
    if (CellCount(rs.piles.stockGroup[kWasteEntry]) == 1) {
      RestoreCardCornersOnScreen(dc, wx, wy, wx + cw, wy + ch);
      if (rs.piles.stockGroup[kStockEntry].empty()) {
        const int sx = g.GetStockPileX(kStockEntry), sy = g.GetStockPileY(kStockEntry);
        Canvas screen = dc.Screen();
        Canvas back = dc.Back();
        DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, screen);
        DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, back);
      }
    }
    return;
  }
  for (int i = 0; i < ActiveTableauCount(p); ++i) {
    const std::string name = "Fila" + std::to_string(i + 1);
    const int x = PileCardLeft(v, name, i, 1, true), y = PileCardTop(v, name, 1, true);
    if (ReturnCardToNamedPile(engine, card, rs.piles.tableauPiles[size_t(i)], name, i, y, x)) {
      if (p[gp::TableauFanType] == kFanDownWide) {
        Canvas back = dc.Back();
        RedrawNamedPile(dc, name, 0, 0, back, false);
        CopyBackBufferToScreen(dc);
      }
      RestoreColumnTopCorners(dc, i);
      return;
    }
  }
  for (int i = 0; i < kFoundationPileCount; ++i) {
    const std::string name = "Dest" + std::to_string(i + 1);
    const int x = PileCardLeft(v, name, i, 0, false), y = PileCardTop(v, name, 0, false);
    if (ReturnCardToNamedPile(engine, card, rs.piles.foundationPiles[size_t(i)], name, i, y, x)) {
      if (CellCount(rs.piles.foundationPiles[size_t(i)]) == 1 && p[gp::FoundationFanType] != kFanSquaredTopDown)
        RestoreCardCornersOnScreen(dc, x, y, x + cw, y + ch);
      if (g.Word(mg::FoundationMarkStyle) != 0) MarkCompletedFoundations(dc, i);
      return;
    }
  }
  for (int i = 0; i < kReservePileCount; ++i) {
    const std::string name = "Appogg" + std::to_string(i + 1);
    const int x = PileCardLeft(v, name, i, 0, false), y = PileCardTop(v, name, 0, false);
    if (ReturnCardToNamedPile(engine, card, rs.piles.reservePiles[size_t(i)], name, i, y, x)) {
      if (p[gp::ReserveFanType] == kFanSquared || CellCount(rs.piles.reservePiles[size_t(i)]) == 1)
        RestoreCardCornersOnScreen(dc, x, y, x + cw, y + ch);
      return;
    }
  }
  // No pile the card could have been lifted from holds it: the table is drawn again, so that no
  // picture of it is left behind.
  Canvas back = dc.Back();
  CopyBackgroundToCanvas(dc, back);
  DrawTable(dc, back, false);
  CopyBackBufferToScreen(dc);
}

bool ReturnCardToNamedPile(EngineContext& engine, int card, const std::string& text, const std::string& name,
                           int index, int y, int x) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  const size_t cells = CellCount(text);
  const bool column = StartsWith(name, "Fila");
  const int fan = p[gp::TableauFanType];
  const bool rowOrGrid = column && (fan == kFanSnakeGrid || fan == kFanRowPerColumn);
  const bool animate = AnimateOn(rs);
  const bool untidy = !Setting(rs, sb::UntidyPiles, "N");
  bool held = false;
  for (size_t cell = 0; cell < cells; ++cell) {
    if (CellValue(text, cell) != card || held) continue;
    held = true;
    const Rect from = dc.pics.DragSpriteRect;
    const TableView v = dc.View();
    if (cell + 1 < cells && !rowOrGrid) {
      if (StartsWith(name, "Appogg") && p[gp::ReserveAccessRule] == -11) {
        if (animate) AnimateCardMove(dc, card, from.left, from.top, x, y, true, false, true, true);
        Canvas back = dc.Back();
        RedrawNamedPile(dc, name, 0, 0, back, false);
        CopyBackBufferToScreen(dc);
      } else {
        std::vector<std::string> stack;
        GetStackFromCard(rs.piles, p, stack, card);
        const int k = int(stack.size());
        const int x0 = PileCardLeft(v, name, index, k, true), y0 = PileCardTop(v, name, k, true);
        if (animate) AnimateCardMove(dc, card, from.left, from.top, x, y0, !untidy, false, true, false);
        if (!untidy) {
          LandDragSprite(dc, x0, y0);
        } else {
          if (!animate) MoveDragSprite(dc, x0, y0, false, true);
          const int kind = PileKindOfName(name);
          int xt = x0, yt = y0;
          for (int j = 0; j < k; ++j) {
            const int c = CellValue(stack[size_t(j)], 0);
            xt = PileCardLeft(v, name, index, k - j, true);
            yt = PileCardTop(v, name, k - j, true);
            Canvas screen = dc.Screen();
            Canvas back = dc.Back();
            DrawCardFace(dc, c, xt, yt, kind, index, screen, false);
            DrawCardFace(dc, c, xt, yt, kind, index, back, false);
          }
          const int so = rs.drag.ShadowOffset;
          InvalidateAndUpdate(dc.window, {xt - so - 6, y0, xt + dc.CW() + so + 12, yt + dc.CH() + so});
        }
      }
    } else if (name == "Mazzo_Vis") {
      Canvas back = dc.Back();
      DrawPileThickness(dc, back, kThicknessStockGroup, kWasteEntry, int(text.size()), false, false);
      const int wx = g.GetStockPileX(kWasteEntry), wy = g.GetStockPileY(kWasteEntry);
      if (animate) AnimateCardMove(dc, card, from.left, from.top, x, y, true, false, true, true);
      LandDragSprite(dc, wx, wy);
      InvalidateAndUpdate(dc.window, {wx - 15, wy - 15, wx + dc.CW() + 15, wy + dc.CH() + 15});
    } else {
      const bool foundation = StartsWith(name, "Dest");
      if (foundation) {
        const int ffan = p[gp::FoundationFanType];
        if (ffan != kFanRight && ffan != kFanSquaredTopDown) {
          Canvas back = dc.Back();
          DrawPileThickness(dc, back, kThicknessFoundations, index, int(text.size()), false, false);
        }
        x = g.GetFoundationX(index);
        y = g.GetFoundationY(index);
      } else if (rowOrGrid) {
        const int m = CardsAbove(text, cell);
        x = PileCardLeft(v, name, index, m, true);
        y = PileCardTop(v, name, m, true);
      }
      if (animate) AnimateCardMove(dc, card, from.left, from.top, x, y, true, false, true, true);
      LandDragSprite(dc, x, y);
      if (foundation) InvalidateAndUpdate(dc.window, {x - 15, y - 15, x + dc.CW() + 15, y + dc.CH() + 15});
    }
  }
  if (held && ShadowsOn(rs))
    PlayEventSound(rs.settings, rs.state, "card_down", Setting(rs, sb::SoundsCardDown, "Y"));
  return held;
}
