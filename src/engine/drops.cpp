/*
 * Turns a dropped card, or a search for a place, into a move. DropCardAt takes its candidates from
 * FindDropTargets, best overlap first, or uses the one pile it is given, and DropOnPile tests
 * each, animates the flight and executes the move until one succeeds. MoveCardToBestPile feeds the
 * same path without a mouse: it sets up the drag state as if the card had been picked up and
 * offers the piles one by one. DragStackHeight is shared by all of this and must be right
 * beforehand, because it decides whether a single card or a stack is moving.
 */
#include "engine/drops.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/helpers.h"
#include "core/history.h"
#include "engine/drop_rules.h"
#include "engine/move_executor.h"
#include "platform/screen.h"
#include "presentation/card_drawing.h"
#include "presentation/drag_sprite.h"

using platform::Rect;

namespace {

// Pile names count from 1 and indexes from 0: ("Fila", 2) gives "Fila3".
std::string Named(const char* prefix, int index) { return prefix + std::to_string(index + 1); }

Rect CardAt(const RunState& rs, int x, int y) {
  return {x, y, x + rs.pictures.CardWidth, y + rs.pictures.CardHeight};
}

// The card-sized rectangle at a pile's top-card place.
Rect TopCardPlace(const TableView& v, const std::string& name, int index) {
  return CardAt(v.rs, PileCardLeft(v, name, index, 0, false), PileCardTop(v, name, 0, false));
}

// A position of -10000 or less marks a pile that is not on the table; the reserve and column
// checks below use the same bound.
bool WasteOnTable(const RunState& rs) { return rs.gameObject.GetStockPileX(kWasteEntry) > -10000; }

// Only the setting "N" turns the flight off; any other text leaves it on.
bool Animated(const RunState& rs) { return ReadSetting(rs.settings, sb::CardsAnimate) != "N"; }

}  // namespace

// Collects the piles the dragged rectangle touches and writes the best into out. Slots beyond the
// last hit keep what the caller put there, so the caller has to initialize them.
bool FindDropTargets(const RunState& rs, const Rect& dragged, DropCandidates& out) {
  const GameParamsT& p = rs.gameParams;
  const TableView v(rs);
  // (overlap, kind, index): ranked as the zero-padded keys overlap + kind + index rank in text
  // order, with the overlap kept whole so that a tall stack's measure cannot wrap.
  std::vector<std::tuple<int64_t, int, int>> keys;
  auto offer = [&](const Rect& pile, int kind, int index) {
    if (RectsOverlap(dragged, pile)) keys.emplace_back(RectsOverlapArea(dragged, pile), kind, index);
  };
  for (int i = 0; i < ActiveFoundationCount(p); ++i)
    offer(TopCardPlace(v, Named("Dest", i), i), kPileKindFoundation, i);
  const int fan = p[gp::TableauFanType];
  // Fan type 8 offers no column at all. In type 9 each card of a row is a target of its own, so
  // one column can fill several slots, and an empty row offers none.
  if (fan != 8) {
    for (int i = 0; i < ActiveTableauCount(p); ++i) {
      if (fan == 9) {
        const size_t cells = CellCount(rs.piles.tableauPiles[size_t(i)]);
        for (size_t k = 0; k < cells; ++k) offer(CardAt(rs, RowFanCardX(v, int(k), i), ColumnY(rs, i)), kPileKindTableau, i);
      } else {
        offer(TopCardPlace(v, Named("Fila", i), i), kPileKindTableau, i);
      }
    }
  }
  for (int i = 0; i < ActiveReserveCount(p); ++i) offer(TopCardPlace(v, Named("Appogg", i), i), kPileKindReserve, i);
  if (p[gp::WasteBuildCode] != 4 && WasteOnTable(rs))
    offer(CardAt(rs, rs.gameObject.GetStockPileX(kWasteEntry), rs.gameObject.GetStockPileY(kWasteEntry)),
          kPileKindWaste, 0);
  // The largest overlap comes first; equal areas are ordered by the higher kind, then the higher
  // index, so of columns 1 and 3 with the same area column 3 is tried first.
  std::sort(keys.begin(), keys.end(), std::greater<>());
  const size_t taken = std::min<size_t>(keys.size(), out.size());
  for (size_t k = 0; k < taken; ++k) out[k] = {std::get<1>(keys[k]), std::get<2>(keys[k])};
  return taken > 0;
}

// Tries one pile: range and rule checks first, then the overlap, the placement test, the flight
// and the move. Up to the placement test nothing is drawn or changed, so a refused pile leaves the
// table as it was and the next can be tried.
bool DropOnPile(EngineContext& engine, int card, const Rect& dragged, bool liftFirst, bool animate, bool autoplayMove,
                int kind, int index) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const GameParamsT& p = rs.gameParams;
  const TableView v = dc.View();
  const bool single = rs.drag.DragStackHeight == dc.CH();
  std::string name, target;
  Rect pile;
  switch (kind) {
    case kPileKindFoundation:
      if (index < 0 || index >= ActiveFoundationCount(p)) return false;
      name = Named("Dest", index);
      // Geometry and placement rules use the plain name; only ExecuteMove gets the autoplay form,
      // such as "Dest_Autoplay3".
      target = autoplayMove ? Named("Dest_Autoplay", index) : name;
      break;
    case kPileKindTableau:
      if (index < 0 || index >= ActiveTableauCount(p)) return false;
      // Under these two rules no column accepts a drop.
      if (p[gp::SpecialRule] == 32 || p[gp::SpecialRule] == 46) return false;
      name = target = Named("Fila", index);
      break;
    case kPileKindReserve:
      if (index < 0 || index >= ActiveReserveCount(p) || rs.gameObject.GetReserveX(index) <= -10000) return false;
      name = target = Named("Appogg", index);
      break;
    case kPileKindWaste:
      if (p[gp::WasteBuildCode] == 4 || !WasteOnTable(rs)) return false;
      name = "Mazzo_Vis";
      target = "Stock02";
      break;
    default: return false;
  }
  if (kind == kPileKindWaste)
    pile = CardAt(rs, rs.gameObject.GetStockPileX(kWasteEntry), rs.gameObject.GetStockPileY(kWasteEntry));
  else
    pile = TopCardPlace(v, name, index);
  // Needed although FindDropTargets tests overlap too, because a pile named by the caller has not
  // been through that search.
  if (!RectsOverlap(dragged, pile)) return false;
  if (kind == kPileKindWaste ? !CanDropOnWaste(rs, card) : !CanDropOnPile(rs, card, name)) return false;

  // For a card still lying in its pile, as in MoveCardToBestPile. It waits until the pile has
  // accepted, so that refused offers do not lift anything on screen.
  if (liftFirst) {
    LiftCardAndRedraw(dc, card, kind == kPileKindTableau ? single : true);
    BuildDragImage(dc);
  }
  if (animate && Animated(rs)) {
    // The flight ends where the move puts the card: on top of the pile (a foundation shows it
    // there, a fanned reserve or column one step further).
    int x, y;
    if (kind == kPileKindWaste) {
      x = rs.gameObject.GetStockPileX(kWasteEntry);
      y = rs.gameObject.GetStockPileY(kWasteEntry);
    } else {
      x = PileCardLeft(v, name, index, 0, true);
      y = PileCardTop(v, name, 0, true);
    }
    const bool column = kind == kPileKindTableau;
    // False only for a stack going to a column while UntidyPiles is other than "N".
    const bool commit = !column || single || ReadSetting(rs.settings, sb::UntidyPiles) == "N";
    SettleDraggedCard(dc);
    AnimateCardMove(dc, card, dc.pics.DragSpriteRect.left, dc.pics.DragSpriteRect.top, x, y, commit, false, true,
                    !column || single);
  }
  // The move does not depend on the flight, and its result alone decides whether the drop counts.
  const bool moved = ExecuteMove(engine, card, target);
  if (moved && kind == kPileKindTableau && p[gp::SpecialRule] == 23) ReplaceLastMoveRecord(rs.piles.moveRecords, 1);
  return moved;
}

bool DropCardAt(EngineContext& engine, int card, const Rect& dragged, bool liftFirst, bool animate, bool autoplayMove,
                int targetKind, int targetIndex) {
  RunState& rs = engine.rs;
  DropCandidates candidates{};
  if (targetKind == -1) {
    if (!FindDropTargets(rs, dragged, candidates)) return false;
  } else {
    // The three spare slots get kind -1, which DropOnPile refuses, so only the given pile is
    // tried.
    candidates = {{{targetKind, targetIndex}, {-1, 0}, {-1, 0}, {-1, 0}}};
  }
  const GameParamsT& p = rs.gameParams;
  if (p[gp::FirstMoveToFoundation] != 0 && rs.gameObject.Word(mg::OpeningMoveCount) == 0) {
    // Before the opening move CanFillTableaus can refuse the drop outright. The kinds are copied
    // back afterwards, so a change it makes to them reaches the loop below.
    std::array<int, 4> kinds{};
    for (size_t k = 0; k < kinds.size(); ++k) kinds[k] = candidates[k].kind;
    if (!CanFillTableaus(rs, card, "", kinds)) return false;
    for (size_t k = 0; k < kinds.size(); ++k) candidates[k].kind = kinds[k];
  }
  // Special rule 19 has no drop rule of its own yet: its drops are refused and the card returns
  // (taking them without a move would leave the card's picture where it was let go).
  if (p[gp::SpecialRule] == 19) return false;
  bool accepted = false;
  for (const DropCandidate& c : candidates) {
    // The loop goes on after a refusal, so a card lying mostly over a forbidden pile can still
    // land on a permitted one it touches less.
    if (DropOnPile(engine, card, dragged, liftFirst, animate, autoplayMove, c.kind, c.index)) {
      accepted = true;
      break;
    }
  }
  // Only the player's drops raise this state from below 1; autoplay moves leave it alone.
  if (accepted && !autoplayMove && rs.gameObject.Word(mg::FirstMoveState) < 1) rs.gameObject.SetWord(mg::FirstMoveState, 1);
  return accepted;
}

// Looks for a place in a fixed order and takes the first that accepts: foundations, columns with
// cards, empty columns, reserves, then the waste. The three try flags leave groups out, and a
// stack is not offered to foundations or reserves.
bool MoveCardToBestPile(EngineContext& engine, int card, const Rect& rect, bool tryFoundations, bool tryReserves,
                        bool tryTableau, bool autoplayMove, bool single) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  // Each way out passes through here, so neither word keeps a card number after the search,
  // whether it succeeded or not.
  auto finish = [&](bool moved) {
    g.SetWord(mg::DraggedCard, 0);
    g.SetWord(mg::LiftedPileTop, 0);
    return moved;
  };
  if (card < 1 || IsCardFaceDown(rs.cardTable, card)) return finish(false);
  Rect r = rect;
  const int source = FindCardPile(rs.piles, p, card);
  if (single) {
    rs.drag.DragStackHeight = dc.CH();
    r.bottom = r.top + dc.CH();
  } else {
    // A stack can only come from a column. Column codes count from 1, hence source - 1 for the
    // index.
    if (!IsTableauPileCode(source)) return finish(false);
    const int bottom = PileBottom(dc.View(), Named("Fila", source - 1));
    // The stack reaches from the card's top edge to the column's bottom: with the card at 200 and
    // the bottom at 340 the height is 140.
    rs.drag.DragStackHeight = bottom - r.top;
    r.bottom = bottom;
    QImage& image = dc.pics.DragImage;
    const int screenHeight = platform::GetScreen().height;
    // A stack can be taller than the present drag image, so the image grows to the screen's
    // height; its width is never reduced.
    if (image.height() < screenHeight) platform::ResizeBitmap(image, std::max(image.width(), dc.CW()), screenHeight);
  }
  r.right = r.left + dc.CW();
  g.SetWord(mg::DraggedCard, card);
  g.SetWord(mg::LiftedPileTop, 0);
  // No mouse point holds the card here, so the sprite's corner and the drag position coincide.
  rs.drag.GrabOffsetX = 0;
  rs.drag.GrabOffsetY = 0;
  SetDragRects(dc, r.left, r.top, r.right, r.bottom);
  g.SetWord(mg::DragSpriteX, 0);
  g.SetWord(mg::DragSpriteY, 0);

  bool foundationsAllowed = true;
  if (autoplayMove) {
    // Autoplay never starts the foundations of a game whose first foundation card sets the rank
    // of all: the player chooses it.
    foundationsAllowed = false;
    for (int i = 0; i < ActiveFoundationCount(p); ++i) {
      const int base = p[gp::FoundationBaseCodes(i + 1)];
      // One foundation that already has a card, or has another base code, is enough to open the
      // whole group.
      if (!rs.piles.foundationPiles[size_t(i)].empty() || (base != 92 && base != 93)) foundationsAllowed = true;
    }
  }
  const TableView v = dc.View();
  // Each offer's dragged rectangle is the single point of the pile's top-card place.
  auto offer = [&](int kind, int index, int x, int y) {
    // A point on the pile's own corner touches that pile wherever the card really lies, so the
    // overlap tests do not depend on the distance.
    const Rect point{x, y, x, y};
    return DropCardAt(engine, card, point, true, true, autoplayMove, kind, index);
  };
  auto offerPile = [&](const char* prefix, int kind, int index) {
    const std::string name = Named(prefix, index);
    const int x = PileCardLeft(v, name, index, 0, false);
    if (x <= -10000) return false;
    return offer(kind, index, x, PileCardTop(v, name, 0, false));
  };
  if (tryFoundations && single && foundationsAllowed)
    for (int i = 0; i < ActiveFoundationCount(p); ++i)
      if (offerPile("Dest", kPileKindFoundation, i)) return finish(true);
  if (tryTableau) {
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < ActiveTableauCount(p); ++i) {
        // The first pass takes columns with cards and the second the empty ones, so an empty
        // column is used only when no other fits. The card's own column is skipped.
        if (i == source - 1 || rs.piles.tableauPiles[size_t(i)].empty() != (pass == 1)) continue;
        if (ColumnX(rs, i) <= -10000) continue;
        if (offerPile("Fila", kPileKindTableau, i)) return finish(true);
      }
  }
  if (tryReserves && single)
    for (int i = 0; i < ActiveReserveCount(p); ++i)
      if (offerPile("Appogg", kPileKindReserve, i)) return finish(true);
  // The waste belongs to the tableau flag and comes last; a stack needs no check here because
  // CanDropOnWaste refuses it.
  if (tryTableau && WasteOnTable(rs)) {
    const int x = g.GetStockPileX(kWasteEntry), y = g.GetStockPileY(kWasteEntry);
    if (offer(kPileKindWaste, 0, x, y)) return finish(true);
  }
  return finish(false);
}
