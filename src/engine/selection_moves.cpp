#include "engine/selection_moves.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/helpers.h"
#include "core/resources.h"
#include "engine/automatic_moves.h"
#include "engine/column_fill.h"
#include "engine/column_groups.h"
#include "engine/end_of_game.h"
#include "engine/game_setup.h"
#include "engine/move_executor.h"
#include "engine/pairing_rules.h"
#include "engine/play_history.h"
#include "presentation/card_drawing.h"
#include "presentation/card_positions.h"
#include "presentation/drag_sprite.h"
#include "presentation/hit_test.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;
using platform::Rect;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void Sound(const RunState& rs, const char* name, SettingField sw) {
  PlayEventSound(rs.settings, rs.state, name, ReadSetting(rs.settings, sw) == "Y");
}

std::string CardCode(int card) {
  std::string s = std::to_string(card);
  return std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
}

// The 0-based column whose bottom card is card, else -1.
int ColumnStartingWith(const RunState& rs, int card, int columns) {
  for (int i = 0; i < columns; ++i)
    if (BottomCard(PileAt(rs.piles.tableauPiles, i)) == card) return i;
  return -1;
}

// The 0-based column holding card, else -1. Unlike FindCardPile it does not stop at the
// selection on foundation 1, which lists the same cards.
int ColumnHolding(const RunState& rs, int card) {
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i)
    if (PileHoldsCard(PileAt(rs.piles.tableauPiles, i), card)) return i;
  return -1;
}

// The pile a PileCode names; nullptr for none (the discard pile is never a source).
PileText* PileOfCode(PileStore& piles, int code) {
  if (code == kPileCodeStock) return &piles.stockGroup[kStockEntry];
  if (code == kPileCodeWaste) return &piles.stockGroup[kWasteEntry];
  if (IsFoundationPileCode(code)) return &piles.foundationPiles[size_t(-code - 1)];
  if (IsTableauPileCode(code)) return &piles.tableauPiles[size_t(code - 1)];
  if (IsReservePileCode(code)) return &piles.reservePiles[size_t(-code - 21)];
  return nullptr;
}

// Takes the first cell equal to card out of pile, or blanks it.
void EditCell(PileText& pile, int card, bool blank) {
  PileList one{pile};
  EditCardInPile(one, 0, card, blank ? kEditBlank : kEditDelete);
  pile = one[0];
}

// One stock card face up onto the empty column i (0-based), with the stock's picture brought
// up to date as a row deal does it.
void DealStockCardToColumn(EngineContext& engine, int i) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  TMainGame& g = rs.gameObject;
  PileText& stock = rs.piles.stockGroup[kStockEntry];
  const int card = TopCard(stock);
  stock.resize(stock.size() - 3);
  Canvas screen = dc.Screen();
  Canvas back = dc.Back();
  const int sx = g.GetStockPileX(kStockEntry), sy = g.GetStockPileY(kStockEntry);
  if (stock.empty()) {
    // The last card's picture goes with it: the marker is drawn over the bare table.
    const Rect place{sx, sy, sx + dc.CW(), sy + dc.CH()};
    CopyBackgroundArea(dc, back, dc.BackRect(place));
    CopyBackgroundArea(dc, screen, place);
    DrawPileThickness(dc, screen, kThicknessStockGroup, kStockEntry, 0, false, true);
    DrawPileThickness(dc, back, kThicknessStockGroup, kStockEntry, 0, true, false);
    DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, screen);
    DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, back);
  } else {
    DrawPileThickness(dc, back, kThicknessStockGroup, kStockEntry, int(stock.size()), false, false);
    DrawPileTop(dc, "Mazzo", 0, back);
    InvalidateAndUpdate(dc.window, {sx - 15, sy - 15, sx + dc.CW() + 15, sy + dc.CH() + 15});
  }
  PushCard(rs.cardTable, rs.piles.tableauPiles, i, card, "1");
  DrawCardFace(dc, card, sx, sy, kPileKindStock, -1, screen, false);
  const std::string name = PileName("Fila", i + 1);
  const int x = PileCardLeft(dc.View(), name, i, 0, false), y = ColumnY(rs, i);
  AnimateCardMove(dc, card, sx, sy, x, y, true, false, false, true);
  RestoreCardCorners(dc, back, x, y, x + dc.CW(), y + dc.CH());
  RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
  Sound(rs, "Shuffle", sb::SoundsShuffle);
}

void RefillEmptyColumns(EngineContext& engine) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  bool dealt = false;
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) {
    if (rs.piles.tableauPiles[size_t(i)].empty() && !rs.piles.stockGroup[kStockEntry].empty()) {
      DealStockCardToColumn(engine, i);
      dealt = true;
    }
    RefreshTimeDisplay(engine);
  }
  // The flights from the stock pass over its marker: it is drawn whole once they are over.
  if (dealt && rs.piles.stockGroup[kStockEntry].empty()) {
    const int sx = rs.gameObject.GetStockPileX(kStockEntry), sy = rs.gameObject.GetStockPileY(kStockEntry);
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, screen);
    DrawEmptyPileMarker(dc, kMarkerStock, sx, sy, -1, back);
  }
}

void RedrawWholeTable(DrawContext& dc) {
  Canvas back = dc.Back();
  CopyBackgroundToCanvas(dc, back);
  DrawTable(dc, back, false);
  InvalidateMainWindow(dc.window);
}

// The removal of the selected cards, one at a time.
class SelectionRemoval {
 public:
  explicit SelectionRemoval(EngineContext& engine) : e_(engine), rs_(engine.rs) {}
  void Run();

 private:
  int Param(int index) const { return rs_.gameParams[index]; }
  PileText& Selection() { return rs_.piles.foundationPiles[0]; }
  PileText& Column(int i) { return rs_.piles.tableauPiles[size_t(i)]; }
  // The top card of column i (0-based) becomes the selection; none left of column 1.
  void SelectTopOfColumn(int i) { Selection() = i >= 0 && TopCard(Column(i)) > 0 ? CardCode(TopCard(Column(i))) : ""; }
  int NextCard();
  bool GoesOn();
  void Remove(int card);

  EngineContext& e_;
  RunState& rs_;
  std::vector<int> gridCards_;  // column-1 cards of the grid, deleted after the loop
  int chosen_ = -1;             // rule 47: the column being cleared (0-based)
  bool gridTopSelected_ = false;
};

// The card to remove next, 0 when there is none.
int SelectionRemoval::NextCard() {
  if (Param(gp::SpecialRule) != 47) {
    const int card = CellValue(Selection(), 0);
    EditCardInPile(rs_.piles.foundationPiles, 0, card, kEditDelete);
    return card;
  }
  for (;;) {
    if (chosen_ >= 0) {
      if (!Column(chosen_).empty()) return TopCard(Column(chosen_));
      chosen_ = -1;
      continue;
    }
    if (Selection().empty()) return 0;
    int card = CellValue(Selection(), 0);
    if (CellCount(Selection()) >= 2) {
      const int second = CellValue(Selection(), 1);
      Selection().clear();
      const int a = std::abs(FindCardPile(rs_.piles, rs_.gameParams, card));
      const int b = std::abs(FindCardPile(rs_.piles, rs_.gameParams, second));
      if (b >= a) card = second;
      SelectTopOfColumn(ColumnHolding(rs_, card) - 1);
    }
    EditCardInPile(rs_.piles.foundationPiles, 0, card, kEditDelete);
    chosen_ = ColumnHolding(rs_, card);
    return card;
  }
}

bool SelectionRemoval::GoesOn() {
  if (Param(gp::SpecialRule) != 47) return !Selection().empty();
  if (!Selection().empty() || (chosen_ >= 0 && !Column(chosen_).empty())) return true;
  // The chain runs on to the left while the cleared column's group keeps a single column.
  if (chosen_ >= 1 && chosen_ <= 20 && IsSingleColumnInGroup(rs_, chosen_)) {
    SelectTopOfColumn(chosen_ - 1);
    chosen_ = -1;
    return !Selection().empty();
  }
  return false;
}

// The card leaves its real pile (never the discard pile, and never two copies) for the discard
// pile.
void SelectionRemoval::Remove(int card) {
  DrawContext& dc = e_.dc;
  PileStore& piles = rs_.piles;
  const int fan = Param(gp::TableauFanType);
  const int code = FindCardPile(piles, rs_.gameParams, card);
  PileText* source = PileOfCode(piles, code);
  if (card < 1 || source == nullptr) return;  // not on the table: nothing to take
  Rect r;
  if (!GetCardRect(dc.View(), card, r)) {
    const TableView v = dc.View();
    r = {0, 0, dc.CW(), dc.CH()};
    if (IsTableauPileCode(code)) {
      const std::string name = PileName("Fila", code);
      r.left = PileCardLeft(v, name, code - 1, 0, false);
      r.top = PileCardTop(v, name, 0, false);
    }
  }
  LiftCardAndRedraw(dc, card, true);
  const bool stockOrWaste = code == kPileCodeStock || code == kPileCodeWaste;
  if (fan == 8 && code == TableauPileCode(1))
    gridCards_.push_back(card);
  else
    EditCell(*source, card, fan == 4 && !stockOrWaste);
  PushCard(rs_.cardTable, piles.stockGroup, kDiscardEntry, card, "1");
  const PileText& discard = piles.stockGroup[kDiscardEntry];
  Canvas back = dc.Back();
  DrawPileThickness(dc, back, kThicknessStockGroup, kDiscardEntry, int(discard.size()), false, false);
  const TMainGame& g = rs_.gameObject;
  const int x = g.GetStockPileX(kDiscardEntry), y = g.GetStockPileY(kDiscardEntry);
  InvalidateAndUpdate(dc.window, {x - 15, y - 15, x + dc.CW() + 15, y + dc.CH() + 15});
  AnimateCardMove(dc, card, r.left, r.top, x, y, true, false, false, true);
  if (CellCount(discard) == 1) {
    RestoreCardCorners(dc, back, x, y, x + dc.CW(), y + dc.CH());
    RestoreCardCornersOnScreen(dc, x, y, x + dc.CW(), y + dc.CH());
  }
}

void SelectionRemoval::Run() {
  const int special = Param(gp::SpecialRule);
  const int fan = Param(gp::TableauFanType);
  Sound(rs_, "Pairing", sb::SoundsPairing);
  if (fan == 8) gridTopSelected_ = CardInCodeList(CardCode(TopCard(Column(0))), Selection());
  SaveHistorySnapshot(rs_, 1, true);
  BusyWait(150);
  int lastChosen = -1;
  bool first = true;
  for (;;) {
    if (!first) RefreshTimeDisplay(e_);
    first = false;
    const int card = NextCard();
    if (card == 0) break;
    if (chosen_ >= 0) lastChosen = chosen_;
    Remove(card);
    if (!GoesOn()) break;
  }
  if (fan == 8) {
    for (int card : gridCards_) EditCardInPile(rs_.piles.tableauPiles, 0, card, kEditDeleteAndSlotBelow);
    if (!gridTopSelected_) RedrawWholeTable(e_.dc);
  }
  if (special == 47 && lastChosen >= 1) {
    DrawContext& dc = e_.dc;
    const std::string left = PileName("Fila", lastChosen);
    Canvas back = dc.Back();
    DrawPileTop(dc, left, lastChosen - 1, back);
    Canvas screen = dc.Screen();
    DrawPileTop(dc, left, lastChosen - 1, screen);
    InvalidateMainWindow(dc.window);
  }
  if (special == 47 && lastChosen >= 0 && lastChosen <= 20) {
    CompactColumnGroup(e_, lastChosen);
    ComputeScore(e_);
  }
  // Column cards that came to lie on top turn up as after any move from a column.
  if ((special == 25 || special == 26) && !IsAutoplayActive(rs_)) AutoFaceUpTableaus(e_);
  if (special == 33) FillEmptyTableaus(e_);
  // The lifts redrew overlapping piles in BackBuffer only (the pyramid's rows): show them.
  CopyBackBufferToScreen(e_.dc);
  SetStateFlag(rs_.state, GameWonFlag, IsGameWon(rs_) ? 1 : 0);
}

}  // namespace

bool RemoveSelectionToDiscard(EngineContext& engine) {
  SelectionRemoval(engine).Run();
  return true;
}

bool RefillEmptyColumnsFromStock(EngineContext& engine) {
  RefillEmptyColumns(engine);
  return true;
}

bool CloseColumnGapsAndRefill(EngineContext& engine) {
  RunState& rs = engine.rs;
  DrawContext& dc = engine.dc;
  const int columns = ActiveTableauCount(rs.gameParams);
  auto empty = [&](int i) { return rs.piles.tableauPiles[size_t(i)].empty(); };
  bool anyEmpty = false, gapBeforeCards = false, cardsAfter = false;
  for (int i = columns - 1; i >= 0; --i) {
    if (!empty(i))
      cardsAfter = true;
    else {
      anyEmpty = true;
      if (cardsAfter) gapBeforeCards = true;
    }
  }
  const bool stockHolds = !rs.piles.stockGroup[kStockEntry].empty();
  if (!(stockHolds ? anyEmpty : gapBeforeCards)) return true;

  RedrawWholeTable(dc);
  rs.piles.foundationPiles[0].clear();
  for (int i = 0; i < columns; ++i) {
    if (!empty(i)) continue;
    int source = i + 1;
    while (source < columns && empty(source)) ++source;
    if (source >= columns) break;
    const TableView v = dc.View();
    const std::string from = PileName("Fila", source + 1), to = PileName("Fila", i + 1);
    const int x0 = PileCardLeft(v, from, source, int(CellCount(rs.piles.tableauPiles[size_t(source)])) - 1, false);
    const int y0 = ColumnY(rs, source);
    const int x1 = PileCardLeft(v, to, i, 0, true), y1 = ColumnY(rs, i);
    Canvas back = dc.Back();
    DrawEmptyPileMarker(dc, kMarkerTableau, x0, y0, source, back);
    const int card = BottomCard(rs.piles.tableauPiles[size_t(source)]);
    rs.piles.tableauPiles[size_t(i)] = rs.piles.tableauPiles[size_t(source)];
    rs.piles.tableauPiles[size_t(source)].clear();
    AnimateCardMove(dc, card, x0, y0, x1, y1, true, false, false, true);
    Sound(rs, "Shuffle", sb::SoundsTableau);
    RestoreCardCorners(dc, back, x1, y1, x1 + dc.CW(), y1 + dc.CH());
    RestoreCardCornersOnScreen(dc, x1, y1, x1 + dc.CW(), y1 + dc.CH());
  }
  RefillEmptyColumns(engine);
  return true;
}

namespace {

// The counts of a selection that the rules test.
struct Tally {
  int k = 0;
  int aces = 0, tens = 0, jacks = 0, queens = 0, kings = 0;
  int sum = 0;          // all ranks
  int pips9 = 0;        // ranks up to 9
  int pips10 = 0;       // ranks up to 10
  int courts = 0;       // ranks above 10
  int value = 0;        // min(rank, 10)
  int twoToTen = 0;     // ranks 2 to 10
  explicit Tally(const PileText& selection) {
    k = int(CellCount(selection));
    for (int n = 0; n < k; ++n) {
      const int r = CardRank(CellValue(selection, size_t(n)));
      sum += r;
      value += std::min(r, 10);
      if (r <= 9) pips9 += r;
      if (r <= 10) pips10 += r;
      if (r > 10 && r <= 13) courts += r;
      if (r >= 2 && r <= 10) twoToTen += r;
      aces += r == 1;
      tens += r == 10;
      jacks += r == 11;
      queens += r == 12;
      kings += r == 13;
    }
  }
  int Court() const { return jacks + queens + kings; }
};

enum class Verdict { Accept, Refuse, Ignore };

class SelectionClick {
 public:
  SelectionClick(EngineContext& engine, const TablePress& press)
      : e_(engine), rs_(engine.rs), press_(press), special_(rs_.gameParams[gp::SpecialRule]) {}
  bool Run();

 private:
  int Param(int index) const { return rs_.gameParams[index]; }
  PileText& Selection() { return rs_.piles.foundationPiles[0]; }
  bool OnColumn() const { return StartsWith(press_.name, "Fila"); }
  int PressedColumn() const { return PileNumberInName(press_.name, 4) - 1; }
  bool OnStock() const { return StartsWith(press_.name, "Mazzo"); }
  // The card joins the selection, or leaves it; true when it joined.
  bool Toggle();
  void Refuse() {
    SystemBeep(0);
    EditCardInPile(rs_.piles.foundationPiles, 0, press_.card, kEditDelete);
  }
  bool Complete();
  bool Judge(bool& complete);
  bool RowDealFromStock();
  void SwapGridCards();
  void WonTest() {
    ComputeScore(e_);
    SetStateFlag(rs_.state, GameWonFlag, IsGameWon(rs_) ? 1 : 0);
    if (GetStateFlag(rs_.state, GameWonFlag)) EndCurrentGame(e_);
  }

  EngineContext& e_;
  RunState& rs_;
  const TablePress& press_;
  const int special_;
  bool result_ = false;
};

bool SelectionClick::Toggle() {
  PileList& piles = rs_.piles.foundationPiles;
  if (EditCardInPile(piles, 0, press_.card, kEditDelete)) return false;
  PushCard(rs_.cardTable, piles, 0, press_.card, "");
  return true;
}

bool SelectionClick::RowDealFromStock() {
  result_ = ExecuteMove(e_, 1, "Add_Tableaus");
  return result_;
}

// The removal of a complete selection and the refill of the columns, with the input blocked.
bool SelectionClick::Complete() {
  BlockInputScope block(e_.window);
  result_ = ExecuteMove(e_, 0, "Selezionate_Dest") || result_;
  if (rs_.gameObject.Word(mg::CloseRequested) != 1 && special_ != 8 && special_ != 47)
    ExecuteMove(e_, 0, "Selezionate_Fila");
  if (GetStateFlag(rs_.state, GameWonFlag)) EndCurrentGame(e_);
  return result_;
}

// Two grid cards change places (each of columns 1 to 16 holds one card).
void SelectionClick::SwapGridCards() {
  DrawContext& dc = e_.dc;
  const int s1 = CellValue(Selection(), 0), s2 = CellValue(Selection(), 1);
  const int columns = std::min(16, ActiveTableauCount(rs_.gameParams));
  const int c1 = ColumnStartingWith(rs_, s1, columns), c2 = ColumnStartingWith(rs_, s2, columns);
  Selection().clear();
  if (c1 < 0 || c2 < 0) return;
  Rect r1;
  if (!GetCardRect(dc.View(), s1, r1)) return;
  PileList& cols = rs_.piles.tableauPiles;
  cols[size_t(c1)].clear();
  cols[size_t(c2)].clear();
  PushCard(rs_.cardTable, cols, c1, s2, "1");
  PushCard(rs_.cardTable, cols, c2, s1, "1");
  AnimateCardMove(dc, s2, press_.rect.left, press_.rect.top, r1.left, r1.top, true, true, true, true);
  BusyWait(50);
  AnimateCardMove(dc, s1, r1.left, r1.top, press_.rect.left, press_.rect.top, true, true, true, true);
  result_ = true;
}

// The rule of the game on the selection as the toggle left it: false when the press ends
// without a completion step.
bool SelectionClick::Judge(bool& complete) {
  const int p = press_.card;
  const bool left = press_.button == kLeftButton;
  const int rp = CardRank(p);
  auto accept = [&] { ToggleCardHighlight(e_.dc, press_.rect); };
  // Applies the refusal test of the rule to the selection with the card in it.
  auto decide = [&](auto refused) -> std::pair<bool, Tally> {
    const bool added = Toggle();
    Tally t(Selection());
    if (added && refused(t)) {
      Refuse();
      return {false, t};
    }
    accept();
    return {true, t};
  };

  switch (special_) {
    case 8:
    case 45:
      if (OnStock()) {
        result_ = ExecuteMove(e_, 0, "Stock_To_Pile_Monte_Carlo");
        return true;
      }
      if (!OnColumn() || p < 1) return false;
      if (special_ == 8) {
        auto [ok, t] = decide([&](const Tally& t) {
          if (t.k > 2) return true;
          if (t.k < 2) return false;
          const int s1 = CellValue(Selection(), 0);
          if (CardRank(s1) != rp) return true;
          const int c = ColumnStartingWith(rs_, s1, ActiveTableauCount(rs_.gameParams));
          return c < 0 || !AreFiveWideGridNeighbours(c, PressedColumn());
        });
        complete = ok && t.k == 2;
      } else {
        // A same-suit pair has no settled meaning here: it is refused like any other pair, so
        // that a selection of this rule holds one card and nothing completes it.
        decide([&](const Tally& t) { return rp == 1 || t.k > 1; });
      }
      return true;
    case 20:
    case 21:
    case 22:
    case 23:
    case 41:
      if (OnStock()) {
        RowDealFromStock();
        return false;
      }
      if (special_ == 41) {
        if (!OnColumn() && !StartsWith(press_.name, "Dest")) return false;
        if (p < 1) {
          // An empty foundation cannot join a selection.
          if (!Selection().empty()) SystemBeep(0);
          return false;
        }
        auto [ok, t] = decide([](const Tally& t) { return t.courts > 13; });
        complete = ok && t.pips10 == t.courts && t.pips10 != 0;
        return true;
      }
      if (!OnColumn() || p < 1) return false;
      if (special_ == 20) {
        auto [ok, t] = decide([](const Tally&) { return false; });
        complete = ok && t.k > 1 && (t.value == 10 || t.value == 20 || t.value == 30);
      } else if (special_ == 23) {
        // What a selection of this rule is for is not settled: every card is refused.
        decide([](const Tally&) { return true; });
      } else {
        // Up to two cards stand highlighted; how such a pair is used is not settled, so none
        // completes.
        decide([&](const Tally& t) { return t.k > 2 || (special_ == 22 && (p == 12 || p == 13)); });
      }
      return true;
    case 25:
    case 26: {
      if (!OnColumn() || p < 1) return false;
      if (IsCardFaceDown(rs_.cardTable, p)) {
        if (IsTopOfTableauOrReserve(rs_, p) && left) {
          TurnCardFaceUp(e_, p, press_.rect.left, press_.rect.top, PressedColumn());
          result_ = true;
        }
        return false;
      }
      if (special_ == 25) {
        auto [ok, t] = decide([&](const Tally& t) {
          return t.k > 2 || (t.k == 2 && CardRank(CellValue(Selection(), 0)) != CardRank(CellValue(Selection(), 1)));
        });
        complete = ok && t.k == 2;
      } else {
        auto [ok, t] = decide([&](const Tally& t) {
          if (rp <= 10 && t.Court() > 0) return true;
          if (rp == 11 && t.jacks + t.pips10 > 1) return true;
          if (rp == 12 && t.queens + t.pips10 > 1) return true;
          if (rp == 13 && t.kings + t.pips10 > 1) return true;
          return (t.k > 2 && t.pips10 > 0) || t.k > 3;
        });
        complete = ok && ((t.k == 2 && t.pips10 == 11) || (t.jacks == 1 && t.queens == 1 && t.kings == 1));
      }
      return true;
    }
    case 14:
    case 16:
      if (p < 1) return false;
      if (OnColumn() || press_.name == "Mazzo_Vis") {
        auto [ok, t] = decide([&](const Tally& t) {
          if (t.k > 2) return true;
          if (t.k == 2 && CardRank(CellValue(Selection(), 0)) != CardRank(CellValue(Selection(), 1))) return true;
          return OnColumn() && !IsTopOfTableauOrReserve(rs_, p);
        });
        complete = ok && t.k == 2;
      } else if (rs_.piles.stockGroup[kWasteEntry].empty()) {
        result_ = ExecuteMove(e_, p, "Mazzo_Vis");
      }
      return true;
    case 48:
    case 55: return false;
    case 57: {
      if (!OnColumn() || p < 1) return false;
      auto [ok, t] = decide([](const Tally& t) { return t.k > 2; });
      if (ok && t.k == 2) SwapGridCards();
      if (ok && t.k >= 1) WonTest();
      return false;
    }
    case 47:
      if (press_.name == "Mazzo") {
        Selection().clear();
        RowDealFromStock();
        return true;
      }
      if (!OnColumn() || p < 1) return false;
      {
        auto [ok, t] = decide([&](const Tally& t) {
          if (IsCardFaceDown(rs_.cardTable, p) || t.k > 2) return true;
          if (t.k < 2) return false;
          const int s1 = CellValue(Selection(), 0);
          if (CardRank(s1) != rp) return true;
          const int a = ColumnHolding(rs_, s1) + 1, b = ColumnHolding(rs_, p) + 1;
          return a < 1 || b < 1 || a > 21 || b > 21 || std::abs(a - b) != 2;
        });
        if (ok && t.k == 2) {
          const int s1 = CellValue(Selection(), 0) == p ? CellValue(Selection(), 1) : CellValue(Selection(), 0);
          Selection() = CardCode(s1) + CardCode(p);
          complete = true;
        }
      }
      return true;
    default:
      break;
  }
  if (p < 1) return false;
  const int sel = Param(gp::SelectionGame);
  switch (special_) {
    case 1: {
      auto [ok, t] = decide([&](const Tally& t) {
        const int tjqk = t.tens + t.Court();
        if (rp < 10 && tjqk > 0) return true;
        if (rp == 10 && (t.pips9 > 0 || t.Court() > 0)) return true;
        if (rp == 11 && (t.pips9 > 0 || t.tens + t.queens + t.kings > 0)) return true;
        if (rp == 12 && (t.pips9 > 0 || t.tens + t.jacks + t.kings > 0)) return true;
        if (rp == 13 && (t.pips9 > 0 || t.tens + t.jacks + t.queens > 0)) return true;
        return sel == 10 && t.k > 2 && t.pips9 > 0;
      });
      const bool fourOfAKind = t.k == 4 && (t.tens == 4 || t.jacks == 4 || t.queens == 4 || t.kings == 4);
      complete = ok && (fourOfAKind || (sel == 15 && t.pips9 == 15) || (sel == 10 && t.pips9 == 10 && t.k == 2));
      break;
    }
    case 17: {
      auto [ok, t] = decide([&](const Tally& t) {
        if (rp < 11 && t.Court() > 0) return true;
        if (rp == 11 && (t.pips10 > 0 || t.jacks > 1)) return true;
        if (rp == 12 && (t.pips10 > 0 || t.queens > 1)) return true;
        if (rp == 13 && (t.pips10 > 0 || t.kings > 1)) return true;
        return t.k > 2 && t.pips10 > 0;
      });
      complete = ok && ((t.pips10 == 11 && t.k == 2) ||
                        (t.pips10 == 0 && t.jacks == 1 && t.queens == 1 && t.kings == 1 && t.k == 3));
      break;
    }
    case 18: {
      auto [ok, t] = decide([&](const Tally& t) {
        return t.k > 4 || t.Court() > 1 || t.k - t.Court() > 3 || (t.aces > 0 && t.k > 1) ||
               !RanksAllDistinct(Selection());
      });
      complete = ok && ((t.k == 1 && t.aces == 1) || (t.k == 4 && t.Court() == 1 && t.twoToTen == 18));
      break;
    }
    case 24: {
      auto [ok, t] = decide([&](const Tally& t) {
        if (rp < 10 && t.tens + t.Court() > 0) return true;
        if (rp == 10 && (t.pips9 > 0 || t.tens > 1)) return true;
        if (rp == 11 && (t.pips9 > 0 || t.jacks > 1)) return true;
        if (rp == 12 && (t.pips9 > 0 || t.queens > 1)) return true;
        if (rp == 13 && (t.pips9 > 0 || t.kings > 1)) return true;
        return t.k > 2 && t.pips9 > 0;
      });
      const bool pips = t.pips9 == 9 && t.tens + t.Court() == 0 && t.k <= 2;
      const bool courts = t.pips9 == 0 && t.tens == 1 && t.jacks == 1 && t.queens == 1 && t.kings == 1 && t.k == 4;
      complete = ok && (pips || courts);
      break;
    }
    default: {
      auto [ok, t] = decide([&](const Tally& t) { return special_ == 7 && t.k > 2; });
      complete = ok && t.k > 0 && t.sum == sel;
      break;
    }
  }
  return true;
}

bool SelectionClick::Run() {
  const bool left = press_.button == kLeftButton;
  static constexpr int kAnyPileRules[] = {8, 16, 20, 21, 22, 23, 45, 47, 48};
  const bool anyPile = std::find(std::begin(kAnyPileRules), std::end(kAnyPileRules), special_) != std::end(kAnyPileRules);
  if (!((left && OnColumn()) || (left && anyPile) || StartsWith(press_.name, "Dest") || special_ == 41)) return false;
  bool complete = false;
  if (!Judge(complete) || !complete) return result_;
  return Complete();
}

}  // namespace

bool SelectionPress(EngineContext& engine, const TablePress& press) { return SelectionClick(engine, press).Run(); }
