#pragma once
// A table for the geometry tests: a run state with the card table, every pile absent and empty,
// cards of size B, untidy piles off and no scrolling.
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/run_state.h"
#include "presentation/card_positions.h"
#include "presentation/pile_layout.h"

struct TableFixture {
  RunState rs;

  TableFixture() {
    FillCardTable(rs.cardTable);
    MarkAllPilesAbsent(rs);
    WriteSetting(rs.settings, sb::CardSizeLetter, "B");  // the pictures' size is 71 x 96
    WriteSetting(rs.settings, sb::UntidyPiles, "N");
  }
  TableView View() const { return TableView(rs); }
  void Param(int index, int value) { rs.gameParams.Set(index, int16_t(value)); }
  void Fans(int tableau, int foundation = kFanSquared, int reserve = kFanDown) {
    Param(gp::TableauFanType, tableau);
    Param(gp::FoundationFanType, foundation);
    Param(gp::ReserveFanType, reserve);
    SetFanOffsets(rs);
  }
  // A pile text of the cards; a negative number is that card face down, 0 an empty slot.
  std::string Cards(const std::vector<int>& cards) {
    std::string text;
    for (int c : cards) {
      text += IntToZeroPadded(c < 0 ? -c : c, 3);
      if (c != 0) SetCardFaceFlag(rs.cardTable, c < 0 ? -c : c, c < 0 ? "0" : "1");
    }
    return text;
  }
  void Column(int i, int x, int y, const std::vector<int>& cards = {}) {
    rs.tableau.TableauX[size_t(i)] = int16_t(x);
    rs.tableau.TableauY[size_t(i)] = int16_t(y);
    rs.piles.tableauPiles[size_t(i)] = Cards(cards);
    if (rs.gameParams[gp::TableauCount] < i + 1) Param(gp::TableauCount, i + 1);
  }
  void Foundation(int j, int x, int y, const std::vector<int>& cards = {}) {
    rs.gameObject.SetFoundationX(j, x);
    rs.gameObject.SetFoundationY(j, y);
    rs.piles.foundationPiles[size_t(j)] = Cards(cards);
    if (rs.gameParams[gp::FoundationCount] < j + 1) Param(gp::FoundationCount, j + 1);
  }
  void Reserve(int j, int x, int y, const std::vector<int>& cards = {}) {
    rs.gameObject.SetReserveX(j, x);
    rs.gameObject.SetReserveY(j, y);
    rs.piles.reservePiles[size_t(j)] = Cards(cards);
    if (rs.gameParams[gp::ReserveCount] < j + 1) Param(gp::ReserveCount, j + 1);
  }
  void StockPile(int e, int x, int y, const std::vector<int>& cards = {}) {
    rs.gameObject.SetStockPileX(e, x);
    rs.gameObject.SetStockPileY(e, y);
    rs.piles.stockGroup[size_t(e)] = Cards(cards);
  }
};
