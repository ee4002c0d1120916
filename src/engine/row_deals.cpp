#include "engine/row_deals.h"

#include <cctype>

#include "core/resources.h"
#include "engine/column_groups.h"
#include "engine/end_of_game.h"
#include "engine/move_executor.h"
#include "engine/play_history.h"
#include "engine/stock_moves.h"
#include "presentation/card_drawing.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"

using platform::Canvas;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The digits of name from position pos (0-based), at most count of them; 0 when there are none.
int DigitsAt(const std::string& name, size_t pos, size_t count) {
  int n = 0;
  size_t k = 0;
  for (; k < count && pos + k < name.size() && std::isdigit(static_cast<unsigned char>(name[pos + k])); ++k)
    n = n * 10 + (name[pos + k] - '0');
  return k == 0 ? 0 : n;
}

// The pile numbers a row-deal name deals to, as [first, last]; empty when last < first. A number
// the game has no pile for deals to nothing.
void RowRange(const RunState& rs, const std::string& name, int& first, int& last) {
  const GameParamsT& p = rs.gameParams;
  const int columns = ActiveTableauCount(p), reserves = ActiveReserveCount(p);
  first = 1;
  last = 0;
  if (name == "Add_Tableaus" || name == "Fill_Tableaus" || name == "Add_Tableaus_Last") {
    last = columns;
  } else if (name == "Add_Reserves") {
    last = reserves;
  } else if (StartsWith(name, "Add_Reserve_")) {
    first = last = DigitsAt(name, 12, 1);  // one digit: reserves 1 to 9
    if (first < 1 || first > reserves) first = 1, last = 0;
  } else if (StartsWith(name, "Add_Tableau_")) {
    first = last = PileNumberInName(name, 12);
    if (first < 1 || first > columns) first = 1, last = 0;
  }
}

}  // namespace

bool ExecuteRowDeal(EngineContext& engine, const std::string& targetName) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const GameParamsT& p = rs.gameParams;
  TMainGame& g = rs.gameObject;
  PileText& stock = rs.piles.stockGroup[kStockEntry];
  if (stock.empty()) return false;
  const bool fill = targetName == "Fill_Tableaus";
  const bool reserveName = StartsWith(targetName, "Add_Reserve");
  const bool last = targetName == "Add_Tableaus_Last";
  int first = 1, final = 0;
  RowRange(rs, targetName, first, final);
  // Reserve rows of a game whose first reserve deals face down come only while passes remain.
  if (reserveName && p[gp::ReserveStockDealModes(1)] == 5 && !PassesRemain(rs)) final = 0;
  // A name that leaves no pile of the game to deal to is no move: no step, nothing dealt.
  if (final < first) return false;

  g.SetWord(mg::MultiCardMove, 1);
  if (!fill) SaveHistorySnapshot(rs, 1, true);  // the refill belongs to the move that set it off

  int lowest = -1;
  for (int j = first; j <= final; ++j) {
    const PileText& column = PileAt(rs.piles.tableauPiles, j - 1);
    int m;
    if (last)
      m = 1;
    else if (fill)
      m = column.empty() ? 1 : 0;
    else if (reserveName)
      m = p[gp::ReserveStockDealModes(j)];
    else
      m = p[gp::TableauStockDealModes(j)];
    if (m < 1 || m > 12) continue;
    if (stock.empty()) break;
    if (m == 7 && column.empty()) continue;

    const int card = TopCard(stock);
    stock.resize(stock.size() - 3);
    // The stock as it is left, its thickness included (which also places its top card).
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    if (stock.empty())
      DrawPileThickness(dc, screen, kThicknessStockGroup, kStockEntry, 0, false, true);
    else
      DrawPileTop(dc, "Mazzo", 0, back);
    const int sx = g.GetStockPileX(kStockEntry), sy = g.GetStockPileY(kStockEntry);
    if (stock.empty()) {
      DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, screen);
      DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, back);
    } else {
      InvalidateAndUpdate(dc.window, {sx - 15, sy - 15, sx + dc.CW() + 15, sy + dc.CH() + 15});
    }
    if (p[gp::TableauFanType] == 8) PushCard(rs.cardTable, rs.piles.tableauPiles, 0, 0, "");
    PileList& list = reserveName ? rs.piles.reservePiles : rs.piles.tableauPiles;
    PushCard(rs.cardTable, list, j - 1, card, "1");
    const bool asBack = reserveName ? m == 5 : m == 6;
    const bool faceDown = reserveName ? m == 5 : (targetName == "Add_Tableaus" && m == 6);
    if (faceDown)
      SetCardFaceFlag(rs.cardTable, card, "0");
    else
      DrawCardFace(dc, card, sx, sy, kPileKindStock, -1, screen, false);
    const std::string pileName = (reserveName ? "Appogg" : "Fila") + std::to_string(j);
    const TableView v = dc.View();
    const int x = PileCardLeft(v, pileName, j - 1, 0, false), y = PileCardTop(v, pileName, 0, false);
    AnimateCardMove(dc, asBack ? -1 : card, sx, sy, x, y, true, false, false, true);
    if (CellCount(list[size_t(j - 1)]) == 1) {
      RestoreCardCorners(dc, back, x, y, x + dc.CW(), y + dc.CH());
      RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
    }
    PlayEventSound(rs.settings, rs.state, "Shuffle", ReadSetting(rs.settings, sb::SoundsShuffle) == "Y");
    RemoveCompletedSequence(engine, j - 1);
    if (y > lowest) lowest = y;
  }
  g.SetWord(mg::MultiCardMove, 0);
  if (lowest >= 0) RaiseMaxDrawnBottom(dc, lowest);
  SetStateFlag(rs.state, GameWonFlag, IsGameWon(rs) ? 1 : 0);
  return true;
}

void TriggerFillTableaus(EngineContext& engine) {
  RunState& rs = engine.rs;
  TMainGame& g = rs.gameObject;
  if (rs.gameParams[gp::FillAfterFirstMove] != 1 || g.Word(mg::OpeningMoveCount) != 1) return;
  g.SetWord(mg::OpeningMoveCount, 2);
  ExecuteMove(engine, 0, "Fill_Tableaus");
}
