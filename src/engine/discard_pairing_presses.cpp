/*
 * Handles presses that act at once: discarding a column card, selecting cards to pair, turning
 * Memory cards, and sending a waste card to the first foundation. Each handler reads the special
 * rule parameter first and returns an untouched result, or false, when the rule is not its own. In
 * the discard games the work is split in two: SpecialColumnPress only judges the card and asks for
 * a lift, and DiscardLiftedCard later makes the move. Memory presses end in a common test that
 * refreshes the score and the won flag.
 */
#include "engine/discard_pairing_presses.h"

#include "core/helpers.h"
#include "engine/drops.h"
#include "engine/end_of_game.h"
#include "engine/memory_games.h"
#include "engine/move_executor.h"
#include "engine/automatic_moves.h"
#include "engine/pairing_rules.h"
#include "engine/placement_rules.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;

namespace {

int DiscardTop(const RunState& rs) { return TopCard(rs.piles.stockGroup[kDiscardEntry]); }

// One rank apart in either direction, in any suit.
bool OneRankApart(const RunState& rs, int card, int d, int column) {
  // The placement test is asked twice with the two cards exchanged, so a rule that runs one way
  // accepts both neighbours: on a 7, one call covers the 6 and the other the 8.
  return CanPlaceCard(rs, int16_t(d), int16_t(card), -1, -1, 1, 2, false, false, int16_t(column), false) ||
         CanPlaceCard(rs, int16_t(card), int16_t(d), -1, -1, 1, 2, false, false, int16_t(column), false);
}

// These two ranks lie 12 apart, so a test for neighbouring ranks cannot find them and each rule
// has to decide on the pair separately.
bool KingAndAce(int a, int b) {
  const int ra = CardRank(a), rb = CardRank(b);
  return (ra == 13 && rb == 1) || (ra == 1 && rb == 13);
}

// Whether the column card may go to the discard pile. The discard pile's top card decides; an
// empty discard pile takes nothing.
bool DiscardPlayable(const RunState& rs, int special, int card, int column) {
  const int d = DiscardTop(rs);
  if (d < 1 || !IsTopOfTableauOrReserve(rs, card)) return false;
  // Rule 12 compares ranks alone and goes round the corner: on a Queen (12) a Jack or a King goes,
  // on a King (13) a Queen or an Ace.
  if (special == 12) {
    const int rc = CardRank(card), rd = CardRank(d);
    return rc == rd + 1 || rc == rd - 1 || KingAndAce(card, d);
  }
  // Settled before the neighbour test, so CanPlaceCard is not asked about this pair: rule 15 takes
  // it, rule 2 refuses it.
  if (KingAndAce(card, d)) return special == 15;
  return OneRankApart(rs, card, d, column);
}

// After every Memory press: the score, the won test and, once every card lies face up, the end.
void MemoryEndTest(EngineContext& engine) {
  RunState& rs = engine.rs;
  ComputeScore(engine);
  SetStateFlag(rs.state, GameWonFlag, IsGameWon(rs) ? 1 : 0);
  // While a column card is still face down the game goes on, though the flag above has already
  // been refreshed.
  if (!AllTableauFaceUp(rs)) return;
  if (!EndCurrentGame(engine)) {
    Canvas back = engine.dc.Back();
    PaintTableBackground(engine.dc, back);
    CopyBackBufferToScreen(engine.dc);
  }
}

}  // namespace

SpecialPressResult SpecialColumnPress(EngineContext& engine, const TablePress& press) {
  RunState& rs = engine.rs;
  const int special = rs.gameParams[gp::SpecialRule];
  const int card = press.card;
  // The number follows the four letters of the column's name and counts from 1: "Fila3" gives
  // index 2.
  const int column = PileNumberInName(press.name, 4) - 1;
  const bool left = press.button == kLeftButton;
  SpecialPressResult r;
  switch (special) {
    case 2:
    case 12:
    case 15:
      if (!DiscardPlayable(rs, special, card, column)) {
        SystemBeep(0);
        return r;
      }
      // A playable card sets moved for either button, but only the left one asks for the lift; the
      // piles stay as they are until DiscardLiftedCard runs.
      r.moved = true;
      if (left)
        r.lift = true;
      else
        SystemBeep(0);
      return r;
    case 3:
      if (IsTopOfTableauOrReserve(rs, card)) SelectPairingCard(engine, card, press.rect);
      return r;
    case 4:
      if (IsPyramidCardFree(rs, card)) SelectPairingCard(engine, card, press.rect);
      return r;
    case 33:
      SelectPairingCard(engine, card, press.rect);
      return r;
    case 36:
    case 37:
    case 39:
      // A card already face up is not turned again, yet the end test below still runs.
      if (card >= 1 && IsCardFaceDown(rs.cardTable, card)) {
        if (special == 36) {
          TurnCardFaceUp(engine, card, press.rect.left, press.rect.top, column);
          const std::string digits = std::to_string(card);
          // The card number is passed as three digits, 7 as "007"; the padding needs a number of
          // at most three digits, since the subtraction is unsigned.
          MemorySequenceLength(engine, std::string(3 - digits.size(), '0') + digits);
        } else {
          MemoryTurnCard(engine, card, press.rect.left, press.rect.top, column);
        }
      }
      MemoryEndTest(engine);
      return r;
    default:
      return r;
  }
}

SpecialPressResult SpecialWastePress(EngineContext& engine, const TablePress& press) {
  RunState& rs = engine.rs;
  const int special = rs.gameParams[gp::SpecialRule];
  const int card = press.card;
  SpecialPressResult r;
  if (special == 4) {
    SelectPairingCard(engine, card, press.rect);
    return r;
  }
  if (special != 61) return r;
  // An empty first foundation takes an Ace: the rank after "no card" is the first.
  const int f = TopCard(rs.piles.foundationPiles[0]);
  // The remainder closes the circle of ranks: a 5 (5 % 13 + 1) asks for a 6, a King (13 % 13 + 1)
  // for an Ace.
  const int next = f >= 1 ? CardRank(f) % 13 + 1 : 1;
  if (CardRank(card) != next) return r;
  const TMainGame& g = rs.gameObject;
  platform::Rect rect = press.rect;
  rect.right = g.GetFoundationX(0);
  rect.bottom = g.GetFoundationY(0);
  // Only foundations are searched, as a single card and as an autoplay move, so columns, reserves
  // and the waste cannot catch the card.
  MoveCardToBestPile(engine, card, rect, true, false, false, true, true);
  // The card ends on foundation 1 whatever the search chose; once there it is not moved again.
  if (TopCard(rs.piles.foundationPiles[0]) != card) ExecuteMove(engine, card, "Dest01");
  r.moved = true;
  return r;
}

bool PyramidStockPress(EngineContext& engine, const TablePress& press) {
  RunState& rs = engine.rs;
  if (rs.gameParams[gp::SpecialRule] != 4) return false;
  const int top = TopCard(rs.piles.stockGroup[kStockEntry]);
  // With no selected card on the first foundation, or an empty stock, the press is left to the
  // caller.
  if (top < 1 || rs.piles.foundationPiles[0].empty()) return false;
  SelectPairingCard(engine, top, press.rect);
  return true;
}

bool DiscardLiftedCard(EngineContext& engine, int card) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const TMainGame& g = rs.gameObject;
  const platform::Rect& from = dc.pics.DragSpriteRect;
  AnimateCardMove(dc, card, from.left, from.top, g.GetStockPileX(kDiscardEntry), g.GetStockPileY(kDiscardEntry), true,
                  false, true, true);
  // The column must be found before ExecuteMove, because afterwards the card no longer lies in it;
  // -1 stays when the card comes from elsewhere.
  int column = -1;
  for (int i = 0; i < ActiveTableauCount(rs.gameParams) && column < 0; ++i)
    if (PileHoldsCard(rs.piles.tableauPiles[size_t(i)], card)) column = i;
  const bool moved = ExecuteMove(engine, card, "Waste");
  // A row of whole cards redraws only the card's place: an emptied row shows its marker.
  if (moved && column >= 0 && rs.piles.tableauPiles[size_t(column)].empty() &&
      rs.gameParams[gp::TableauFanType] == 9) {
    const int x = ColumnX(rs, column), y = ColumnY(rs, column);
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    // Drawn into the back buffer as well as on the screen, so that the next repaint from the
    // buffer keeps the marker.
    DrawEmptyPileMarker(dc, kMarkerTableau, x, y, column, back);
    DrawEmptyPileMarker(dc, kMarkerTableau, x, y, column, screen);
  }
  if (GetStateFlag(rs.state, GameWonFlag)) EndCurrentGame(engine);
  return moved;
}
