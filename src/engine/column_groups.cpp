#include "engine/column_groups.h"

#include <string>

#include "core/resources.h"
#include "engine/move_executor.h"
#include "engine/nested_steps.h"
#include "engine/placement_rules.h"
#include "presentation/card_drawing.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/pile_drawing.h"

using platform::Canvas;

namespace {

constexpr int kGroupSize = 7;
constexpr int kGroupedColumns = 21;

bool TakesOnlyRuns(int code) { return code == 82 || code == 83 || code == 95 || code == 97 || code == 98; }

// The column's top 13 cards form a complete run for a foundation of code.
bool TopRunComplete(const RunState& rs, const PileText& pile, int column, int code) {
  const int build = rs.gameParams[gp::TableauBuildCodes(column + 1)];
  // Start and direction both follow the foundation's code: King down to Ace on top for '_',
  // Ace on top up to King for the others.
  const bool downward = code == 95;
  int r = downward ? 13 : 1;
  const size_t cells = CellCount(pile);
  const int top = TopCard(pile);
  const int topSuit = CardSuit(top);
  bool previousRed = IsRedCard(top);
  for (size_t k = 0; k < 13 && k < cells; ++k) {
    const int card = CellValue(pile, cells - 1 - k);
    if (card < 1 || IsCardFaceDown(rs.cardTable, card)) return false;
    if (k > 0) {
      const bool red = IsRedCard(card);
      const int suit = CardSuit(card);
      switch (code) {
        case 82:
          if (red == previousRed && build == 3) return false;
          if (suit != topSuit && build == 0) return false;
          break;
        case 98:
          if (red != previousRed) return false;
          break;
        default:
          if (suit != topSuit) return false;
      }
      previousRed = red;
    }
    if (CardRank(card) != r) return false;
    if (downward ? r == 1 : r == 13) return true;
    r += downward ? -1 : 1;
  }
  return false;
}

int GroupStart(int column) { return column / kGroupSize * kGroupSize; }

}  // namespace

bool RemoveCompletedSequence(EngineContext& engine, int column) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const GameParamsT& p = rs.gameParams;
  if (column < 0 || column >= ActiveTableauCount(p)) return false;
  const PileText& pile = rs.piles.tableauPiles[size_t(column)];
  if (CellCount(pile) < 13) return false;
  int target = -1;
  for (int i = 0; i < ActiveFoundationCount(p); ++i)
    if (TakesOnlyRuns(p[gp::FoundationBaseCodes(i + 1)]) && rs.piles.foundationPiles[size_t(i)].empty()) {
      target = i;
      break;
    }
  if (target < 0) return false;
  const int code = p[gp::FoundationBaseCodes(target + 1)];
  if (!TopRunComplete(rs, pile, column, code)) return false;
  if (code != 95 && !CanStartFoundation(rs, 82, TopCard(pile))) return false;

  PlayEventSoundLoop(rs.settings, rs.state, "Redeal", ReadSetting(rs.settings, sb::SoundsRedeal) == "Y");
  const std::string columnName = "Fila" + std::to_string(column + 1);
  const TMainGame& g = rs.gameObject;
  const bool onTable = g.GetFoundationX(target) >= 0;
  const std::string destination = onTable ? "Dest" + std::to_string(target + 1) : "Waste";
  for (int k = 0; k < 13 && !pile.empty(); ++k) {
    const int card = TopCard(pile);
    const TableView v = dc.View();
    const int x0 = PileCardLeft(v, columnName, column, 0, false), y0 = PileCardTop(v, columnName, 0, false);
    int x1, y1;
    if (onTable) {
      x1 = PileCardLeft(v, destination, target, 0, true);
      y1 = PileCardTop(v, destination, 0, true);
    } else {
      x1 = g.GetStockPileX(kDiscardEntry);
      y1 = g.GetStockPileY(kDiscardEntry);
    }
    LiftCardAndRedraw(dc, card, true);
    AnimateCardMove(dc, card, x0, y0, x1, y1, true, false, false, true);
    const int steps = UndoStepCount(rs.piles);
    const bool moved = ExecuteMove(engine, card, destination);
    DeleteNestedStep(rs.piles, steps);
    if (!moved) {  // a card the target refuses stays where it is, and so does the rest
      RedrawTableFromPiles(dc);
      break;
    }
  }
  StopSound();
  return false;
}

bool IsSingleColumnInGroup(const RunState& state, int column) {
  if (column < 0 || column >= kGroupedColumns) return false;
  int holding = 0;
  for (int k = GroupStart(column); k < GroupStart(column) + kGroupSize; ++k)
    if (!state.piles.tableauPiles[size_t(k)].empty()) ++holding;
  return holding == 1;
}

void CompactColumnGroup(EngineContext& engine, int column) {
  if (column < 0 || column >= kGroupedColumns) return;
  const PileList& columns = engine.rs.piles.tableauPiles;
  const int start = GroupStart(column), end = start + kGroupSize;
  for (;;) {
    int gap = start;
    while (gap < end && !columns[size_t(gap)].empty()) ++gap;
    int next = gap;
    while (next < end && columns[size_t(next)].empty()) ++next;
    if (gap >= end || next >= end) return;
    ShiftColumnInto(engine, next, gap);
  }
}

void ShiftColumnInto(EngineContext& engine, int source, int target) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const int columns = ActiveTableauCount(rs.gameParams);
  if (source < 0 || source >= columns || target < 0 || target >= columns || source == target) return;
  PileText& from = rs.piles.tableauPiles[size_t(source)];
  const std::string targetName = "Fila" + std::to_string(target + 1);
  const int sx = rs.tableau.TableauX[size_t(source)], sy = ColumnY(rs, source);
  while (!from.empty()) {
    const int card = CellValue(from, 0);
    PushCard(rs.cardTable, rs.piles.tableauPiles, target, card, "");
    from.erase(0, 3);
    if (from.empty()) {
      Canvas back = dc.Back();
      DrawEmptyPileMarker(dc, kMarkerTableau, sx, sy, source, back);
    }
    const TableView v = dc.View();
    const int x = PileCardLeft(v, targetName, target, 0, false), y = PileCardTop(v, targetName, 0, false);
    const bool faceDown = card >= 1 && IsCardFaceDown(rs.cardTable, card);
    AnimateCardMove(dc, faceDown ? -1 : card, sx, sy, x, y, true, false, false, true);
    PlayEventSound(rs.settings, rs.state, "Shuffle", ReadSetting(rs.settings, sb::SoundsTableau) == "Y");
    RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
  }
}
