#include "engine/pairing_rules.h"

#include <cstdlib>

#include "core/helpers.h"
#include "core/history.h"
#include "engine/end_of_game.h"
#include "engine/grid_queries.h"
#include "engine/move_executor.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/table_marks.h"

using platform::Canvas;
using platform::Rect;

bool IsTopOfTableauOrReserve(const RunState& state, int card) {
  if (card < 1) return false;
  const PileStore& piles = state.piles;
  for (int i = 0; i < ActiveTableauCount(state.gameParams); ++i)
    if (TopCard(PileAt(piles.tableauPiles, i)) == card) return true;
  for (int i = 0; i < ActiveReserveCount(state.gameParams); ++i)
    if (TopCard(PileAt(piles.reservePiles, i)) == card) return true;
  return false;
}

bool AllTableauFaceUp(const RunState& state) {
  for (int i = 0; i < ActiveTableauCount(state.gameParams); ++i) {
    const PileText& pile = PileAt(state.piles.tableauPiles, i);
    for (size_t k = 0; k < CellCount(pile); ++k) {
      const int card = CellValue(pile, k);
      if (card != 0 && IsCardFaceDown(state.cardTable, card)) return false;
    }
  }
  return true;
}

bool IsPyramidCardFree(const RunState& state, int card) {
  if (card < 1) return false;
  const int rows = ActiveTableauCount(state.gameParams);
  bool laterRowsEmpty = true;
  for (int r = rows - 1; r >= 0; --r) {
    const PileText& row = PileAt(state.piles.tableauPiles, r);
    for (size_t k = 0; k < CellCount(row); ++k) {
      if (CellValue(row, k) != card) continue;
      if (laterRowsEmpty) return true;
      // A row shorter than the pyramid's shape counts its missing cells as removed.
      const PileText& below = PileAt(state.piles.tableauPiles, r + 1);
      return CellValue(below, k) == 0 && CellValue(below, k + 1) == 0;
    }
    if (!IsAllZeros(row)) laterRowsEmpty = false;
  }
  return false;
}

namespace {

int PlaceInRow(int p, int w) {
  const int place = (p + 1) % w;
  return place == 0 ? w : place;
}

}  // namespace

bool AreFiveWideGridNeighbours(int a, int b) {
  if (a == b || a < 0 || b < 0) return false;
  return std::abs(PlaceInRow(a, 5) - PlaceInRow(b, 5)) <= 1 && std::abs(a / 5 - b / 5) <= 1;
}

void ToggleCardHighlight(DrawContext& dc, const Rect& rect) {
  Canvas screen = dc.Screen();
  InvertCardHighlight(dc, screen, true, rect);
  Canvas back = dc.Back();
  InvertCardHighlight(dc, back, false, rect);
}

void SelectPairingCard(EngineContext& engine, int card, const Rect& rect) {
  RunState& rs = engine.rs;
  const int special = rs.gameParams[gp::SpecialRule];
  if (card < 1) return;
  if (special == 33) {
    ToggleCardHighlight(engine.dc, rect);
    return;
  }
  PileList& piles = rs.piles.foundationPiles;
  if (!EditCardInPile(piles, 0, card, kEditDelete)) PushCard(rs.cardTable, piles, 0, card, "");
  const PileText& selection = piles[0];
  int sum = 0;
  for (size_t k = 0; k < CellCount(selection); ++k) sum += CardRank(CellValue(selection, k));
  if (CellCount(selection) > 2) {
    SystemBeep(0);
    EditCardInPile(piles, 0, card, kEditDelete);
    return;
  }
  ToggleCardHighlight(engine.dc, rect);
  if ((special == 3 && sum == 14) || (special == 4 && sum == 13)) {
    BlockInputScope block(engine.window);
    ExecuteMove(engine, 0, "Selezionate_Dest");
    if (GetStateFlag(rs.state, GameWonFlag)) EndCurrentGame(engine);
  }
}

bool RemoveNeighbourPair(EngineContext& engine, int source, int target) {
  RunState& rs = engine.rs;
  const int columns = ActiveTableauCount(rs.gameParams);
  // Only a jump between two columns of the grid removes a card.
  if (source < 1 || source > columns || target < 0 || target >= columns) return false;
  int jumped = -1;
  if (!FindNeighbourCard(rs, source, target, jumped) || jumped < 0 || jumped >= columns) return false;
  const int card = BottomCard(PileAt(rs.piles.tableauPiles, jumped));
  if (card < 1) return false;
  DrawContext& dc = engine.dc;
  const TableView v = dc.View();
  const std::string name = "Fila" + std::to_string(jumped + 1);
  const int x0 = PileCardLeft(v, name, jumped, 0, false), y0 = PileCardTop(v, name, 0, false);
  LiftCardAndRedraw(dc, card, true);
  const TMainGame& g = rs.gameObject;
  AnimateCardMove(dc, card, x0, y0, g.GetStockPileX(kDiscardEntry), g.GetStockPileY(kDiscardEntry), true, false, false,
                  true);
  // The removal belongs to the player's move: its own undo step is folded away, but only when
  // the nested move recorded one.
  const size_t before = rs.piles.undoSnapshots[0].size();
  ExecuteMove(engine, card, "Waste");
  if (rs.piles.undoSnapshots[0].size() > before) DeleteLastHistorySteps(rs.piles, true, 1);
  return true;
}
