#include "engine/memory_games.h"

#include <vector>

#include "core/helpers.h"
#include "core/history.h"
#include "engine/automatic_moves.h"
#include "engine/end_of_game.h"
#include "engine/move_executor.h"
#include "presentation/card_drawing.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"

using platform::Canvas;

namespace {

struct Cell {
  int column;
  size_t index;
  int card;
};

// The face-up cards of the columns, columns in order, cells from the bottom.
std::vector<Cell> FaceUpCells(const RunState& rs) {
  std::vector<Cell> cells;
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) {
    const PileText& pile = PileAt(rs.piles.tableauPiles, i);
    for (size_t k = 0; k < CellCount(pile); ++k) {
      const int card = CellValue(pile, k);
      if (card != 0 && !IsCardFaceDown(rs.cardTable, card)) cells.push_back({i, k, card});
    }
  }
  return cells;
}

}  // namespace

void TurnMemoryCardsBack(EngineContext& engine) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  TMainGame& g = rs.gameObject;
  g.SetWord(mg::MemoryMisses, g.Word(mg::MemoryMisses) + 1);
  const bool rowFan = rs.gameParams[gp::TableauFanType] == 9;
  for (const Cell& c : FaceUpCells(rs)) {
    BusyWait(200);
    SetCardFaceFlag(rs.cardTable, c.card, "0");
    const int x = rowFan ? RowFanCardX(dc.View(), int(c.index), c.column) : ColumnX(rs, c.column);
    const int y = ColumnY(rs, c.column);
    Canvas screen = dc.Screen();
    DrawCardBack(dc, x, y, dc.CH(), screen, false);
    Canvas back = dc.Back();
    DrawCardBack(dc, x, y, dc.CH(), back, false);
  }
}

int MemorySequenceLength(EngineContext& engine, const std::string& cardText) {
  RunState& rs = engine.rs;
  const int card = CellValue(cardText, 0);
  const bool given = card >= 1;
  if (given) PushCard(rs.cardTable, rs.piles.reservePiles, 0, card, "");
  const int length = MemorySequenceOnReserve(rs);
  if (given && size_t(length) != CellCount(rs.piles.reservePiles[0])) {
    rs.piles.reservePiles[0].clear();
    TurnMemoryCardsBack(engine);
  }
  return length;
}

bool MemoryTurnCard(EngineContext& engine, int card, int x, int y, int column) {
  RunState& rs = engine.rs;
  if (card < 1 || !IsCardFaceDown(rs.cardTable, card)) return true;
  std::vector<Cell> up = FaceUpCells(rs);
  // Two cards already turned wait for the comparison; a third is never turned.
  if (up.size() >= 2) return true;
  TurnCardFaceUp(engine, card, x, y, column);
  up = FaceUpCells(rs);
  if (up.size() != 2) return true;
  const int a = up.front().card, b = up.back().card;
  bool match = CardRank(a) == CardRank(b);
  if (rs.gameParams[gp::SpecialRule] == 37) match = match && (a + 52 == b || b + 52 == a);
  if (!match) {
    TurnMemoryCardsBack(engine);
    return true;
  }
  DrawContext& dc = engine.dc;
  const TMainGame& g = rs.gameObject;
  for (const Cell& c : up) {
    const int x0 = RowFanCardX(dc.View(), int(c.index), c.column), y0 = ColumnY(rs, c.column);
    LiftCardAndRedraw(dc, c.card, true);
    AnimateCardMove(dc, c.card, x0, y0, g.GetStockPileX(kDiscardEntry), g.GetStockPileY(kDiscardEntry), true, false,
                    false, true);
    // The card keeps its cell as an empty slot so that the other cards of the row stay put; the
    // move then finds it in no pile and only lays it on the discard pile.
    PileText& pile = rs.piles.tableauPiles[size_t(c.column)];
    const size_t before = rs.piles.undoSnapshots[0].size();
    pile.replace(c.index * 3, 3, kEmptySlot);
    ExecuteMove(engine, c.card, "Waste");
    if (rs.piles.undoSnapshots[0].size() > before) DeleteLastHistorySteps(rs.piles, true, 1);
  }
  return true;
}

int CountMemoryMatches(const RunState& state) {
  for (int n = 0; n < 10; ++n)
    if (PileAt(state.piles.tableauPiles, n).empty()) return 0;
  int count = 0;
  for (int n = 0; n < 10; ++n) {
    const int foundation = BottomCard(PileAt(state.piles.foundationPiles, n));
    if (foundation >= 1 && BottomCard(PileAt(state.piles.tableauPiles, n)) == foundation + 52) ++count;
  }
  return count;
}
