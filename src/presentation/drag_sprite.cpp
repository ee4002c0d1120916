#include "presentation/drag_sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/piles.h"
#include "core/settings.h"
#include "presentation/card_drawing.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;
using platform::Rect;

namespace {

bool ShadowOn(const DrawContext& dc) { return ReadSetting(dc.rs.settings, sb::CardsShadowed) != "N"; }

// Copies a window rectangle from BackBuffer to the screen.
void RestoreFromBack(DrawContext& dc, Canvas& screen, const Rect& r) {
  screen.CopyFrom(dc.pics.BackBuffer, dc.BackRect(r), {r.left, r.top});
}

// The strips a sprite's shadow covers: below the sprite, and right of it.
std::array<Rect, 2> ShadowAreas(const Rect& o, int so) {
  return {{{o.left + so - 1, o.bottom, o.right + so, o.bottom + so}, {o.right, o.top + so - 2, o.right + so, o.bottom + so}}};
}

void EnsureDragImage(DrawContext& dc, int height) {
  QImage& img = dc.pics.DragImage;
  if (img.width() < dc.CW() || img.height() < height)
    platform::ResizeBitmap(img, std::max(img.width(), dc.CW()), std::max(img.height(), height));
}

}  // namespace

void SetDragRects(DrawContext& dc, int left, int top, int right, int bottom) {
  dc.pics.DragSpriteRect = {left, top, right, bottom};
  dc.rs.drag.DragSourceRect = {0, 0, dc.CW(), dc.rs.drag.DragStackHeight};
}

void BuildDragImage(DrawContext& dc) {
  const int dragged = dc.Word(mg::DraggedCard);
  Canvas image(dc.pics.DragImage);
  if (dc.pics.DragSpriteRect.Height() == dc.CH()) {
    if (dragged >= 1) image.CopyFrom(dc.pics.CardFaces[size_t(CardImageIndex(dragged))], dc.pics.CardSourceRect, {0, 0});
    return;
  }
  std::vector<std::string> stack;
  GetStackFromCard(dc.rs.piles, dc.rs.gameParams, stack, dragged);
  const Rect& src = dc.rs.drag.DragSourceRect;
  int y = 0;
  for (const std::string& cell : stack) {
    const int card = CellValue(cell, 0);
    if (card < 1) continue;
    QImage& face = dc.pics.CardFaces[size_t(CardImageIndex(card))];
    Canvas faceCanvas(face);
    const Rect at{src.left, y, src.left + src.Width(), y + dc.CH()};
    CopyTopCorners(dc, image, at, faceCanvas, dc.pics.CardSourceRect);
    image.CopyFrom(face, {0, 0, src.Width(), dc.CH()}, {src.left, y});
    y += dc.Word(mg::FaceUpStepY);
  }
}

bool MoveDragSprite(DrawContext& dc, int x, int y, bool commit, bool repair) {
  TMainGame& g = dc.rs.gameObject;
  if (std::abs(g.Word(mg::DragSpriteX) - x) < 1 && std::abs(g.Word(mg::DragSpriteY) - y) < 1) return false;
  const bool shadow = ShadowOn(dc);
  const int h = dc.rs.drag.DragStackHeight;
  const Rect n{x, y, x + dc.CW(), y + h};
  const Rect o = dc.pics.DragSpriteRect;
  Rect a, b;  // the two strips the sprite leaves
  if (x >= o.left && y >= o.top) {
    a = {o.left, o.top, o.right + 1, y};
    b = {o.left, o.top, x, o.bottom};
  } else if (x < o.left && y >= o.top) {
    a = {o.left, o.top, o.right + 1, y};
    b = {n.right, o.top, o.right + 2, o.bottom};
  } else if (x <= o.left && y < o.top) {
    a = {o.left, n.bottom, o.right + 1, o.bottom};
    b = {n.right, o.top, o.right + 2, o.bottom};
  } else {
    a = {o.left, n.bottom, o.right + 1, o.bottom};
    b = {o.left, o.top, x, o.bottom};
  }
  Canvas screen = dc.Screen();
  for (const Rect& s : {a, b}) RestoreFromBack(dc, screen, {s.left, s.top, s.right + 1, s.bottom + 1});
  const auto [sa, sb] = ShadowAreas(o, dc.rs.drag.ShadowOffset);
  if (shadow) EraseDragShadow(dc);
  EnsureDragImage(dc, h);
  Canvas image(dc.pics.DragImage);
  if (repair) {
    Canvas back = dc.Back();
    CopyAllCorners(dc, back, n, image, {0, 0, dc.CW(), h});
  }
  const Rect& src = dc.rs.drag.DragSourceRect;
  const Rect shown{src.left, src.top, src.left + dc.CW(), src.top + h};
  screen.CopyFrom(dc.pics.DragImage, shown, {n.left, n.top});
  dc.pics.DragSpriteRect = n;
  if (commit) {
    Canvas back = dc.Back();
    back.CopyFrom(dc.pics.DragImage, shown, {n.left, n.top + dc.Scroll()});
    InvalidateAndUpdate(dc.window, shadow ? sa : a);
    InvalidateAndUpdate(dc.window, shadow ? sb : b);
    InvalidateAndUpdate(dc.window, n);
  } else if (shadow) {
    if (h > dc.CH())
      DrawTallStackShadow(screen, n);
    else
      DrawDragShadow(dc, screen, n);
  }
  g.SetWord(mg::DragSpriteX, x);
  g.SetWord(mg::DragSpriteY, y);
  return true;
}

void DrawDragShadow(DrawContext& dc, Canvas& canvas, const Rect& r) {
  const int so = dc.rs.drag.ShadowOffset;
  canvas.DrawTransparent(r.right, r.top + so - 2, dc.pics.ShadowStrip1, kShadowStripTransparent);
  canvas.DrawTransparent(r.left + so - 1, r.bottom, dc.pics.ShadowStrip2, kShadowStripTransparent);
  canvas.SetPixel(r.right - 1, r.bottom - 2, platform::kBlack);
  canvas.SetPixel(r.right - 2, r.bottom - 1, platform::kBlack);
}

void EraseDragShadow(DrawContext& dc) {
  Canvas screen = dc.Screen();
  for (const Rect& r : ShadowAreas(dc.pics.DragSpriteRect, dc.rs.drag.ShadowOffset)) RestoreFromBack(dc, screen, r);
}

void SettleDraggedCard(DrawContext& dc) {
  const int so = dc.rs.drag.ShadowOffset;
  const Rect& o = dc.pics.DragSpriteRect;
  MoveDragSprite(dc, o.left - so + 2, o.top - so + 2, false, true);
  dc.rs.drag.GrabOffsetX += so - 2;
  dc.rs.drag.GrabOffsetY += so - 2;
}

void RestoreLastHighlightArea(DrawContext& dc) {
  DragSpriteState& d = dc.rs.drag;
  if (d.PartialShownX == 0 && d.PartialShownY == 0) return;
  Canvas screen = dc.Screen();
  RestoreFromBack(dc, screen, CardRectAt(dc, d.PartialShownX, d.PartialShownY));
  d.PartialShownX = 0;
  d.PartialShownY = 0;
}

int CardMoveStep(int distance, bool fast) {
  const double d = distance;
  int step = int(std::trunc(d / (d / 50 * 100 / 6.25 * 4 / 100 + 4) + 0.5));
  if (fast) step = int(std::trunc(step * 0.9));
  return step;
}

void AnimateCardMove(DrawContext& dc, int card, int x0, int y0, int x1, int y1, bool commit, bool fast, bool landing,
                     bool build) {
  RunState& rs = dc.rs;
  TMainGame& g = rs.gameObject;
  const int delay = ReadSettingNumber(rs.settings, sb::CardMoveDelay, 0);
  const int so = rs.drag.ShadowOffset;
  if (landing) {
    x1 -= so;
    y1 -= so;
  }
  if (IsAbsentCoord(x1) || IsAbsentCoord(y1)) {
    x1 = -3 * dc.CW();
    y1 = -3 * dc.CH();
  }
  const bool xLeads = std::abs(x1 - x0) >= std::abs(y1 - y0);
  const int lead0 = xLeads ? x0 : y0, lead1 = xLeads ? x1 : y1;
  const int other0 = xLeads ? y0 : x0, other1 = xLeads ? y1 : x1;
  const int distance = std::abs(lead1 - lead0);
  int step = std::min(CardMoveStep(distance, fast), distance);
  // A short flight would get no step at all and end where it started: it moves a pixel a step.
  if (distance > 0) step = std::max(step, 1);
  if (lead1 < lead0) step = -step;
  if (build) {
    g.SetWord(mg::DraggedCard, card);
    rs.drag.DragStackHeight = dc.CH();
    SetDragRects(dc, x0, y0, x0 + dc.CW(), y0 + dc.CH());
    EnsureDragImage(dc, dc.CH());
    BuildDragImage(dc);
    if (card == -1) {
      Canvas image(dc.pics.DragImage);
      BlitCardBitmap(dc, dc.pics.DeckBack, 0, 0, image);
    }
    g.SetWord(mg::DraggedCard, 0);
    g.SetWord(mg::LiftedPileTop, 0);
    g.SetWord(mg::DragSpriteX, 0);
    g.SetWord(mg::DragSpriteY, 0);
  }
  const std::string savedShadow = ReadSetting(rs.settings, sb::CardsShadowed);
  if (g.Word(mg::MultiCardMove) == 0) WriteSetting(rs.settings, sb::CardsShadowed, "N");
  EraseDragShadow(dc);
  int lead = lead0, other = other0;
  auto arrived = [](int v, int from, int to) { return to >= from ? v >= to : v <= to; };
  while (step != 0) {
    lead += step;
    bool leadDone = arrived(lead, lead0, lead1);
    if (leadDone) lead = lead1;
    const int percent = int(std::trunc(std::abs(lead - lead0) * 100.0 / std::abs(lead1 - lead0) + 0.5));
    other = other0 + int(std::trunc(percent * double(other1 - other0) / 100));
    bool otherDone = arrived(other, other0, other1);
    if (otherDone) other = other1;
    // Also without a delay the wait shows the step on the window.
    DrawingBusyWait(fast ? delay / 4 : delay);
    if (leadDone && otherDone) break;
    MoveDragSprite(dc, xLeads ? lead : other, xLeads ? other : lead, false, false);
  }
  WriteSetting(rs.settings, sb::CardsShadowed, savedShadow);
  int x = xLeads ? lead : other, y = xLeads ? other : lead;
  if (landing) {
    MoveDragSprite(dc, x1, y1, false, true);
    x = x1 + so;
    y = y1 + so;
    DrawingBusyWait(2 * delay);
  }
  if (!MoveDragSprite(dc, x, y, commit, true) && commit) {
    Canvas back = dc.Back();
    back.CopyFrom(dc.pics.DragImage, {0, 0, dc.CW(), dc.pics.DragSpriteRect.Height()}, {x, y + dc.Scroll()});
  }
}

void LiftCardAndRedraw(DrawContext& dc, int card, bool single) {
  SavePileLists(dc.rs.piles);
  RedrawPileOfLiftedCard(dc, card, single);
  RestorePileLists(dc.rs.piles);
}

void RedrawPileOfLiftedCard(DrawContext& dc, int card, bool single) {
  RunState& rs = dc.rs;
  const GameParamsT& p = rs.gameParams;
  const int code = FindCardPile(rs.piles, p, card);
  const int tableauFan = p[gp::TableauFanType];
  if (single) {
    if (tableauFan == 8 || tableauFan == 9) PatchBackgroundUnderCard(dc, card);
    if (tableauFan == 12) {
      if (IsTableauPileCode(code))
        BlankCardInPiles(rs.piles, p, card);
      else
        RemoveCardFromPiles(rs.piles, p, card);
    } else if (tableauFan == 4) {
      if (code == kPileCodeStock || code == kPileCodeWaste)
        RemoveCardFromPiles(rs.piles, p, card);
      else
        BlankCardInPiles(rs.piles, p, card);
    } else {
      RemoveCardFromPiles(rs.piles, p, card);
    }
  } else {
    CutStackFromPile(rs.piles, p, card);
  }
  Canvas back = dc.Back();
  const TableView v = dc.View();
  if (IsFoundationPileCode(code)) {
    const int n = -code;
    DrawPileTop(dc, PileName("Dest", n), n - 1, back);
  } else if (IsReservePileCode(code)) {
    const int n = -20 - code;
    const std::string name = PileName("Appogg", n);
    const int x = rs.gameObject.GetReserveX(n - 1);
    RedrawChangedPile(dc, rs.piles.reservePiles[size_t(n - 1)], rs.piles.savedPileLists[3][size_t(n - 1)], x, name, back);
    if (p[gp::ReserveAccessRule] == -11) {
      RedrawNamedPile(dc, name, 0, 0, back, false);
      CopyBackBufferToScreen(dc);
    } else {
      DrawPileTop(dc, name, n - 1, back);
      if (p[gp::ReserveFanType] == 3) {
        const int y = rs.gameObject.GetReserveY(n - 1);
        for (int c = 0; c < ActiveTableauCount(p); ++c) {
          const int cx = rs.tableau.TableauX[size_t(c)];
          if (ColumnY(rs, c) < y && OverlapsHorizontally(x, cx, dc.CW())) {
            RedrawNamedPile(dc, PileName("Fila", c + 1), 0, 0, back, false);
            break;
          }
        }
      }
    }
  } else if (code == kPileCodeWaste) {
    DrawPileTop(dc, "Mazzo_Vis", 1, back);
  } else if (code == kPileCodeStock) {
    DrawPileTop(dc, "Mazzo", 0, back);
  } else if (IsTableauPileCode(code)) {
    const int n = code;
    const std::string name = PileName("Fila", n);
    const int fan = ColumnFanType(p, n - 1);
    const int x = rs.tableau.TableauX[size_t(n - 1)];
    const std::string& now = rs.piles.tableauPiles[size_t(n - 1)];
    const std::string& saved = rs.piles.savedPileLists[2][size_t(n - 1)];
    if (fan == 4) {
      CopyBackgroundToCanvas(dc, back);
      DrawTable(dc, back, false);
      RedrawSelectedCards(dc, back, false);
    } else if (fan != 8 && fan != 9) {
      RedrawChangedPile(dc, now, saved, x, name, back);
      DrawPileTop(dc, name, n - 1, back);
      const int y = ColumnY(rs, n - 1);
      if (fan == 1) {
        for (int j = n - 2; j >= 0; --j) {
          const int ox = rs.tableau.TableauX[size_t(j)];
          if (ColumnY(rs, j) < y && ox >= x && ox <= x + dc.CW()) {
            RedrawNamedPile(dc, PileName("Fila", j + 1), 0, 0, back, false);
            break;
          }
        }
      } else if ((fan == 2 || fan == 6) && n >= 2) {
        RedrawNamedPile(dc, PileName("Fila", n - 1), 0, 0, back, false);
        Canvas screen = dc.Screen();
        DrawPileTop(dc, PileName("Fila", n - 1), n - 2, screen);
      } else if (fan == 12) {
        RedrawChangedPile(dc, now, saved, x, name, back);
        RedrawNamedPile(dc, name, 0, 0, back, false);
      }
      if (ReadSetting(rs.settings, sb::UntidyPiles) != "N") {
        const int bottom = PileBottom(v, name) + dc.pics.DragSpriteRect.Height();
        InvalidateAndUpdate(dc.window, {x - 2, y, x, bottom});
        InvalidateAndUpdate(dc.window, {x + dc.CW(), y, x + dc.CW() + 2, bottom});
      }
    }
  }
}
