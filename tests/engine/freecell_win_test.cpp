// A game of Freecell played to its win with the mouse alone: press, move and release.
#include <gtest/gtest.h>

#include "engine/drop_rules.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;

std::vector<int> Run(int (*card)(int, int), int from, int to) {
  std::vector<int> cards;
  for (int r = from; from >= to ? r >= to : r <= to; r += from >= to ? -1 : 1) cards.push_back(card(r, 1));
  return cards;
}
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every suit down from its King, with a few cards out of order: the 2 of hearts covers its Ace
// (a free cell is needed), and the 3 of diamonds must go onto the 4 of spades first.
std::vector<rules_test::PileSet> SmallDeal() {
  return {{"C1", Join(Run(H, 13, 3), {H(1), H(2)})},
          {"C2", Join(Run(D, 13, 4), {D(2), D(1)})},
          {"C3", Run(C, 13, 1)},
          {"C4", Join(Run(S, 13, 5), {S(3), S(2), S(1)})},
          {"C7", {D(3)}},
          {"C8", {S(4)}}};
}

struct Game : PlayFixture {
  Game() {
    Shadows(true);
    Table("Freecell", SmallDeal());
    rs.gameObject.SetWord(mg::OpeningMoveCount, 0);
  }
  // The top card of a column or free cell that a foundation takes now, with that foundation.
  bool NextFoundationMove(int& card, int& foundation) {
    std::vector<int> tops;
    for (int i = 0; i < 8; ++i) tops.push_back(TopCard(rs.piles.tableauPiles[size_t(i)]));
    for (int i = 0; i < 4; ++i) tops.push_back(TopCard(rs.piles.reservePiles[size_t(i)]));
    rs.drag.DragStackHeight = rs.pictures.CardHeight;
    for (int top : tops)
      for (int j = 0; top > 0 && j < 4; ++j)
        if (CanDropOnPile(rs, top, "Dest" + std::to_string(j + 1))) {
          card = top;
          foundation = j;
          return true;
        }
    return false;
  }
  void DragOnto(int card, const std::string& pile, int index, int dy) {
    const platform::Point to = Place(pile, index);
    DragTo(card, to.x + 3, to.y + dy);
  }
};

TEST(FreecellWin, TheSmallDealIsWonWithPressMoveAndRelease) {
  Game g;
  const auto dealt = g.CardCounts();
  g.DragOnto(D(3), "Fila8", 7, 25);
  EXPECT_EQ(g.rs.piles.tableauPiles[7], PileOf({S(4), D(3)}));
  g.DragOnto(H(2), "Appogg1", 0, 0);
  EXPECT_EQ(g.rs.piles.reservePiles[0], PileOf({H(2)}));
  g.DragOnto(H(1), "Dest1", 0, 0);
  g.DragOnto(H(2), "Dest1", 0, 0);
  EXPECT_EQ(g.rs.piles.foundationPiles[0], PileOf({H(1), H(2)}));
  int card = 0, foundation = 0, moves = 0;
  while (g.NextFoundationMove(card, foundation) && moves < 60) {
    const int before = int(CellCount(g.rs.piles.foundationPiles[size_t(foundation)]));
    g.DragOnto(card, "Dest" + std::to_string(foundation + 1), foundation, 0);
    ASSERT_EQ(int(CellCount(g.rs.piles.foundationPiles[size_t(foundation)])), before + 1) << "card " << card;
    ++moves;
  }
  for (int j = 0; j < 4; ++j) EXPECT_EQ(CellCount(g.rs.piles.foundationPiles[size_t(j)]), 13u) << j;
  EXPECT_EQ(g.CardCounts(), dealt);
  // The last release found the deal won and ended it: the winning animation, then the chooser.
  EXPECT_EQ(GetStateFlag(g.rs.state, GameRunningFlag), 0);
  EXPECT_TRUE(g.mainWindow.Called("winning animation"));
  EXPECT_TRUE(g.mainWindow.Called("open chooser"));
  EXPECT_EQ(g.rs.gameObject.Word(mg::DraggedCard), 0);
  EXPECT_TRUE(g.ScreenShowsBackBuffer()) << g.ScreenDifferences();
}

}  // namespace
