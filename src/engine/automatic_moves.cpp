#include "engine/automatic_moves.h"

#include "core/history.h"
#include "core/resources.h"
#include "engine/play_history.h"
#include "presentation/card_drawing.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"

using platform::Canvas;
using platform::Rect;

// The Autoplay cycles are not built yet: nothing is played by itself.
bool RunAutoPlay(EngineContext&) { return false; }

bool AutoFaceUpTableaus(EngineContext& engine) {
  RunState& rs = engine.rs;
  if (ReadSetting(rs.settings, sb::AutomaticFaceUp) == "N" || rs.gameParams[gp::AutoTurnUpAllowed] == 0) return false;
  bool turned = false;
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) {
    const int top = TopCard(rs.piles.tableauPiles[size_t(i)]);
    if (top < 1 || !IsCardFaceDown(rs.cardTable, top)) continue;
    Rect r;
    GetCardRect(engine.dc.View(), top, r);
    turned = true;
    TurnCardFaceUp(engine, top, r.left, r.top, i);
    DeleteLastHistorySteps(rs.piles, true, 1);
  }
  return turned;
}

void TurnCardFaceUp(EngineContext& engine, int card, int x, int y, int column) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  SaveHistorySnapshot(rs, 1, true);
  SetCardFaceFlag(rs.cardTable, card, "1");
  const bool shadow = ReadSetting(rs.settings, sb::CardsShadowed) != "N";
  const int so = rs.drag.ShadowOffset;
  const int sx = shadow ? x - so + 2 : x, sy = shadow ? y - so + 2 : y;
  const PileText& pile = PileAt(rs.piles.tableauPiles, column);
  const size_t cells = CellCount(pile);
  const bool alone = cells == 1 && TopCard(pile) == card;
  const int under = cells >= 2 ? CellValue(pile, cells - 2) : 0;
  if (alone || (under >= 1 && !IsCardFaceDown(rs.cardTable, under))) LiftCardAndRedraw(dc, card, true);
  Canvas screen = dc.Screen();
  DrawCardFace(dc, card, sx, sy, kPileKindTableau, column, screen, false);
  if (shadow) AnimateCardMove(dc, card, sx, sy, x, y, true, true, false, true);
  PlayEventSound(rs.settings, rs.state, "Face_up", ReadSetting(rs.settings, sb::SoundsFaceUp) == "Y");
  Canvas back = dc.Back();
  DrawCardFace(dc, card, x, y, kPileKindTableau, column, back, false);
  if (alone) RestoreColumnTopCorners(dc, column);
}
