#include "presentation/table_redraw.h"

#include <algorithm>
#include <cmath>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/piles.h"
#include "core/resources.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/screen.h"
#include "presentation/card_drawing.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"

using platform::Canvas;

namespace {

// A stock-group pile at its drawn place; with thickness, its edge is drawn (and the place set)
// first.
void DrawStockGroupPile(DrawContext& dc, Canvas& canvas, int entry, bool thickness = true) {
  TMainGame& g = dc.rs.gameObject;
  const std::string& text = dc.rs.piles.stockGroup[size_t(entry)];
  if (thickness) DrawPileThickness(dc, canvas, kThicknessStockGroup, entry, int(text.size()), true, false);
  const int x = g.GetStockPileX(entry), y = g.GetStockPileY(entry);
  static constexpr int kMarker[] = {kMarkerStock, kMarkerWaste, kMarkerDiscard};
  static constexpr int kKind[] = {kPileKindStock, kPileKindWaste, kPileKindDiscard};
  if (text.empty()) {
    DrawEmptyPileMarker(dc, kMarker[entry], x, y, -1, canvas);
    return;
  }
  const bool faceDown = entry == kStockEntry   ? dc.Param(gp::StockFaceDown) != 0
                        : entry == kWasteEntry ? dc.Param(gp::WasteFaceDown) != 0
                                               : false;
  if (faceDown) {
    DrawCardBack(dc, x, y, dc.CH(), canvas, true);
    // Unlike a face-down stock, a face-down waste of one card keeps the back's corners.
    if (entry != kStockEntry) return;
  } else {
    DrawCardFace(dc, CellValue(text, text.size() / 3 - 1), x, y, kKind[entry], -1, canvas, true);
  }
  if (text.size() == 3) {
    const int bx = g.Word(mg::StockPileBaseX.first + entry), by = g.Word(mg::StockPileBaseY.first + entry);
    RestoreCardCorners(dc, canvas, bx, by, bx + dc.CW(), by + dc.CH());
  }
}

void DrawFoundationPile(DrawContext& dc, Canvas& canvas, int f) {
  TMainGame& g = dc.rs.gameObject;
  const std::string text = dc.rs.piles.foundationPiles[size_t(f)];
  const bool edge = FoundationsHaveThickness(dc);
  if (edge) DrawPileThickness(dc, canvas, kThicknessFoundations, f, int(text.size()), true, false);
  DrawPileCards(dc, "Dest", text, kPileKindFoundation, f, 0, 0, g.GetFoundationX(f), g.GetFoundationY(f), false, canvas,
                false, edge);
  if (text.size() == 3) {
    const int bx = g.Word(mg::FoundationBaseX.first + f), by = g.Word(mg::FoundationBaseY.first + f);
    RestoreCardCorners(dc, canvas, bx, by, bx + dc.CW(), by + dc.CH());
  }
}

}  // namespace

void SizeTableBuffers(DrawContext& dc) {
  const platform::ScreenInfo screen = platform::GetScreen();
  const WindowSize client = dc.window.ClientSize();
  const int w = std::max(screen.width, client.width) + 30, h = std::max(screen.height, client.height) + 30;
  TablePictures& pics = dc.pics;
  if (pics.BackBuffer.width() != w || pics.BackBuffer.height() != h || pics.TableBackground.size() != QSize(w, h)) {
    // The new area is white: neither picture is the background any more.
    pics.TableBackgroundKey.clear();
    pics.BackBufferOverBackground = false;
  }
  platform::ResizeBitmap(pics.BackBuffer, w, h);
  platform::ResizeBitmap(pics.TableBackground, w, h);
  if (platform::WindowSurface* s = dc.window.Surface()) s->SetRestoreSource(&dc.pics.BackBuffer, dc.Scroll());
}

void CopyBackBufferToScreen(DrawContext& dc) {
  const platform::ScreenInfo screen = platform::GetScreen();
  Canvas c = dc.Screen();
  // The block covers the window even where it is larger than the screen.
  const int w = std::max(screen.width, c.Width()), h = std::max(screen.height, c.Height());
  c.CopyFrom(dc.pics.BackBuffer, {0, dc.Scroll(), w, dc.Scroll() + h}, {0, 0});
}

void RefreshMainWindow(DrawContext& dc) { dc.window.UpdateNow(); }

void DrawStockAndFoundations(DrawContext& dc, Canvas& canvas) {
  TMainGame& g = dc.rs.gameObject;
  for (int entry = kStockEntry; entry <= kDiscardEntry; ++entry)
    if (!IsAbsentCoord(g.GetStockPileX(entry))) DrawStockGroupPile(dc, canvas, entry);
  for (int f = 0; f < kFoundationPileCount; ++f)
    if (!IsAbsentCoord(g.GetFoundationX(f))) DrawFoundationPile(dc, canvas, f);
}

DealOrigin ChooseDealOrigin(DrawContext& dc) {
  const TMainGame& g = dc.rs.gameObject;
  const PileStore& piles = dc.rs.piles;
  DealOrigin o;
  auto at = [&](int kind, int x, int y) {
    o.kind = kind;
    o.x = x;
    o.y = y;
  };
  // Each place in turn; one whose x is below 0 counts as absent here.
  auto absent = [&] { return o.x < 0; };
  const bool stockEmpty = piles.stockGroup[kStockEntry].empty(), wasteEmpty = piles.stockGroup[kWasteEntry].empty();
  at(kOriginStock, g.GetStockPileX(kStockEntry), g.GetStockPileY(kStockEntry));
  // The waste stands in for a missing stock, and for an empty one when the waste holds the cards.
  if (absent() || (stockEmpty && !wasteEmpty)) at(kOriginWaste, g.GetStockPileX(kWasteEntry), g.GetStockPileY(kWasteEntry));
  if (absent() && piles.reservePiles[0].size() <= 3) at(kOriginReserve, g.GetReserveX(0), g.GetReserveY(0));
  if (absent()) at(kOriginDiscard, g.GetStockPileX(kDiscardEntry), g.GetStockPileY(kDiscardEntry));
  if (absent()) at(kOriginFoundation, g.GetFoundationX(0), g.GetFoundationY(0));
  if (absent()) {
    if (dc.Param(gp::SpecialRule) == 46)
      at(kOriginTableau, -int(std::trunc(dc.CW() * 1.1)), 0);
    else
      at(kOriginTableau, dc.rs.tableau.TableauX[0], dc.rs.tableau.TableauY[0]);
  }
  o.covered = o.kind >= kOriginReserve || (o.kind == kOriginStock && stockEmpty);
  return o;
}

void DrawTable(DrawContext& dc, Canvas& canvas, bool animate) {
  RunState& rs = dc.rs;
  if (!GetStateFlag(rs.state, GameRunningFlag)) return;
  TMainGame& g = rs.gameObject;
  g.SetWord(mg::MaxDrawnBottom, 0);
  const GameParamsT& p = rs.gameParams;
  const int columns = ActiveTableauCount(p), reserves = ActiveReserveCount(p);
  bool anyCards = false;
  for (int c = 0; c < columns; ++c) anyCards = anyCards || !rs.piles.tableauPiles[size_t(c)].empty();
  for (int r = 0; r < reserves; ++r) anyCards = anyCards || !rs.piles.reservePiles[size_t(r)].empty();
  Canvas back = dc.Back();
  Canvas screen = dc.Screen();
  if (animate && p[gp::TableauFanType] != 4) {
    DrawEmptyColumnMarkers(dc, canvas);
    DrawEmptyColumnMarkers(dc, back);
  }
  DrawStockAndFoundations(dc, back);
  const bool dealing = animate && anyCards;
  DealOrigin origin;
  QImage originPicture;  // the origin's card rectangle of BackBuffer before the deck is drawn on it
  if (dealing) {
    origin = ChooseDealOrigin(dc);
    originPicture = platform::NewBitmap(dc.CW(), dc.CH());
    const int top = dc.BackY(back, origin.y);
    Canvas(originPicture).CopyFrom(back, {origin.x, top, origin.x + dc.CW(), top + dc.CH()}, {0, 0});
    DrawCardBack(dc, origin.x, origin.y, dc.CH(), back, true);
    CopyBackBufferToScreen(dc);
    if (origin.covered) RestoreCardCorners(dc, canvas, origin.x, origin.y, origin.x + dc.CW(), origin.y + dc.CH());
    RefreshMainWindow(dc);
    BusyWait(100);
    PlayEventSoundLoop(rs.settings, rs.state, "Shuffle", ReadSetting(rs.settings, sb::SoundsShuffle) == "Y");
  } else {
    DrawStockAndFoundations(dc, canvas);
  }
  for (int r = 0; r < reserves; ++r) {
    if (IsAbsentCoord(g.GetReserveX(r))) continue;
    if (r == 0 && dealing && origin.kind == kOriginReserve) continue;
    const std::string text = rs.piles.reservePiles[size_t(r)];
    DrawPileCards(dc, "Appogg", text, kPileKindReserve, r, origin.x, origin.y, g.GetReserveX(r), g.GetReserveY(r),
                  animate, canvas, origin.covered, false);
  }
  const int longest = LongestColumn(rs.piles, p);
  const TableView v = dc.View();
  auto column = [&](int c, int k) {
    if (IsAbsentCoord(PileCardLeft(v, PileName("Fila", c + 1), c, 0, false))) return;
    const std::string text = rs.piles.tableauPiles[size_t(c)];
    DrawPileCard(dc, "Fila", text, kPileKindTableau, c, k, origin.x, origin.y, rs.tableau.TableauX[size_t(c)],
                 ColumnY(rs, c), animate, canvas, origin.covered, false);
  };
  if (p[gp::DealByColumn] != 0) {
    for (int c = 0; c < columns; ++c)
      for (int k = 0; k <= longest; ++k) column(c, k);
  } else {
    for (int k = 0; k <= longest; ++k)
      for (int c = 0; c < columns; ++c)
        if (!(c == 0 && dealing && origin.kind == kOriginTableau)) column(c, k);
  }
  if (dealing) StopSound();
  if (animate) {
    // The origin pile is shown again as the redraw without animation draws it, so that the deal
    // leaves the same table behind: a stock-group pile or foundation as it was drawn before the
    // deck covered it (a redraw of its top alone would lose the thickness edge's pixels in the
    // corners that the deck's repairs took from the empty table).
    for (Canvas* c : {&screen, &back}) {
      const PileStore& piles = rs.piles;
      auto restoreOrigin = [&] { c->CopyFrom(originPicture, {0, 0, dc.CW(), dc.CH()}, {origin.x, dc.BackY(*c, origin.y)}); };
      switch (origin.kind) {
        case kOriginStock:
        case kOriginDiscard:
        case kOriginFoundation: restoreOrigin(); break;
        case kOriginReserve: RedrawNamedPile(dc, "Appogg01", origin.x, origin.y, *c, false); break;
        case kOriginWaste:
          if (piles.stockGroup[kWasteEntry].empty())
            DrawEmptyPileMarker(dc, kMarkerStock, origin.x, origin.y, -1, *c);
          else
            restoreOrigin();
          break;
        case kOriginTableau:
          if (!piles.tableauPiles[0].empty())
            RedrawNamedPile(dc, "Fila01", origin.x, origin.y, *c, false);
          else
            DrawEmptyPileMarker(dc, kMarkerTableau, rs.tableau.TableauX[0], ColumnY(rs, 0), 0, *c);
          break;
        default:
          if (p[gp::StockFaceDown] == 0 && !piles.stockGroup[kStockEntry].empty() &&
              !IsAbsentCoord(g.GetStockPileX(kStockEntry)))
            DrawStockGroupPile(dc, *c, kStockEntry, false);
      }
    }
  }
  const int special = p[gp::SpecialRule];
  const bool noMarks = special == 9 || special == 59 || special == 10 || special == 50 || special == 23 ||
                       p[gp::FoundationBuildCodes(1)] == 72 || special == 40 || special == 42 || special == 56 ||
                       special == 58;
  if (!noMarks) {
    if (special == 57) {
      DrawSumsBoard(dc);
    } else if (p[gp::TableauLayoutCode] == 172) {
      const int l = rs.tableau.TableauX[5] + dc.CW() + 5, t = rs.tableau.TableauY[5] + dc.CH() / 2;
      DrawArrowMark(dc, l, t, l + 20);
    }
  }
  if (g.Word(mg::FoundationMarkStyle) != 0) MarkCompletedFoundations(dc, -1);
}
