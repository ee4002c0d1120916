// Autoplay, the automatic face-up and the click moves.
#include <gtest/gtest.h>

#include "engine/automatic_moves.h"
#include "engine/click_moves.h"
#include "engine/column_fill.h"
#include "engine/game_setup.h"
#include "stock_fixture.h"

namespace {

using stock_testing::StockTable;

struct AutoTable : StockTable {
  void Autoplay(bool on) {
    SetAutoplayCommandState(rs, mainWindow, true);
    SetAutoplayChecked(rs, mainWindow, on);
  }
  int Calls(const std::string& call) const {
    int n = 0;
    for (const std::string& c : mainWindow.calls) n += c == call;
    return n;
  }
};

PileText Suit(int suit) {  // King at the bottom, Ace on top
  PileText p;
  for (int r = 13; r >= 1; --r) p += IntToZeroPadded(suit * 13 + r, 3);
  return p;
}

TEST(Autoplay, FinishesAFreecellPositionAndEndsTheGameOnce) {
  AutoTable f;
  f.Game("Freecell");
  for (int s = 0; s < 4; ++s) f.Column(s + 1) = Suit(s);
  f.Reserve(1) = StockTable::Pile({});
  f.Redraw();
  f.Autoplay(true);
  PlayAutomaticMoves(f.engine);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(CellCount(f.Foundation(i)), 13u) << i;
  EXPECT_EQ(f.Count("Autoplay"), 52);
  EXPECT_EQ(f.Count("Won"), 1);
  EXPECT_EQ(f.Calls("winning animation"), 1);
  EXPECT_EQ(GetStateFlag(f.rs.state, GameRunningFlag), 0);
  EXPECT_EQ(GetStateFlag(f.rs.state, StopAutoPlayFlag), 0);
  // Each automatic move is a step of its own.
  EXPECT_EQ(f.Steps(), 52);
  EXPECT_FALSE(RunAutoPlay(f.engine));
}

TEST(Autoplay, EmptiesTheReservesFirstAndAnswersWhetherACycleMoved) {
  AutoTable f;
  f.Game("Freecell");
  f.P(gp::ReserveCount, 2);
  f.Relayout();
  f.Fresh();
  f.Reserve(1) = StockTable::Pile({1});
  f.Reserve(2) = StockTable::Pile({2});
  f.Column(1) = StockTable::Pile({30, 40});  // the Ace of spades on top
  f.Column(2) = StockTable::Pile({5});
  f.Redraw();
  f.Autoplay(true);
  EXPECT_TRUE(RunAutoPlay(f.engine));
  EXPECT_EQ(f.Foundation(1), StockTable::Pile({1, 2}));
  EXPECT_EQ(f.Foundation(2), StockTable::Pile({40}));
  EXPECT_EQ(f.Column(2), StockTable::Pile({5}));
  EXPECT_FALSE(RunAutoPlay(f.engine));
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

TEST(Autoplay, DoesNothingWhileOffOrWithoutADeal) {
  AutoTable f;
  f.Game("Freecell");
  f.Column(1) = StockTable::Pile({1});
  f.Redraw();
  f.Autoplay(false);
  EXPECT_FALSE(RunAutoPlay(f.engine));
  f.Autoplay(true);
  SetAutoplayCommandState(f.rs, f.mainWindow, false);
  EXPECT_FALSE(RunAutoPlay(f.engine));
  SetAutoplayCommandState(f.rs, f.mainWindow, true);
  SetStateFlag(f.rs.state, GameRunningFlag, 0);
  EXPECT_FALSE(RunAutoPlay(f.engine));
  EXPECT_EQ(f.Column(1), StockTable::Pile({1}));
}

TEST(Autoplay, NeverPlaysAFaceDownWaste) {
  AutoTable f;
  f.Game("Klondike");
  f.Waste() = StockTable::Pile({1});
  f.Column(1) = StockTable::Pile({30});  // the deal goes on
  f.Redraw();
  f.Autoplay(true);
  f.P(gp::WasteFaceDown, 1);
  EXPECT_FALSE(RunAutoPlay(f.engine));
  f.P(gp::WasteFaceDown, 0);
  EXPECT_TRUE(RunAutoPlay(f.engine));
  EXPECT_EQ(f.Foundation(1), StockTable::Pile({1}));
}

TEST(Autoplay, StartsNoFoundationWhoseRankThePlayerChooses) {
  AutoTable f;
  f.Game("Klondike");
  for (int i = 1; i <= 4; ++i) f.P(gp::FoundationBaseCodes(i), 93);
  f.Column(1) = StockTable::Pile({1});
  f.Redraw();
  f.Autoplay(true);
  EXPECT_FALSE(RunAutoPlay(f.engine));
  EXPECT_EQ(f.Column(1), StockTable::Pile({1}));
}

TEST(Autoplay, TurnsFaceDownTopsOnlyWhenTheGameAllowsItFully) {
  AutoTable f;
  f.Game("Klondike");
  f.Column(1) = StockTable::Pile({20, 1});
  SetCardFaceFlag(f.rs.cardTable, 1, "0");
  f.Redraw();
  f.Autoplay(true);
  f.P(gp::AutoTurnUpAllowed, 2);
  EXPECT_FALSE(RunAutoPlay(f.engine));
  EXPECT_TRUE(IsCardFaceDown(f.rs.cardTable, 1));
  // The face-up by itself turns it; it leaves no step.
  EXPECT_TRUE(AutoFaceUpTableaus(f.engine));
  EXPECT_FALSE(IsCardFaceDown(f.rs.cardTable, 1));
  EXPECT_EQ(f.Steps(), 0);
  SetCardFaceFlag(f.rs.cardTable, 1, "0");
  f.P(gp::AutoTurnUpAllowed, 1);
  EXPECT_TRUE(RunAutoPlay(f.engine));
  EXPECT_EQ(f.Foundation(1), StockTable::Pile({1}));
  EXPECT_EQ(f.Count("Face_up"), 2);
  EXPECT_EQ(f.Steps(), 1);  // the move's; the turn left none
  WriteSetting(f.rs.settings, sb::AutomaticFaceUp, "N");
  f.Column(2) = StockTable::Pile({2});
  SetCardFaceFlag(f.rs.cardTable, 2, "0");
  EXPECT_FALSE(AutoFaceUpTableaus(f.engine));
  EXPECT_FALSE(RunAutoPlay(f.engine));
}

TEST(Autoplay, ANewDealPlaysAfterItsWait) {
  AutoTable f;
  f.Game("Klondike");
  f.Autoplay(true);
  f.engine.autoPlayAfterDeal = PlayAutomaticMoves;  // as the shell connects it
  WriteSetting(f.rs.settings, sb::DealNumber, "0000001234567");
  const int64_t start = f.clock.TickCount();
  ASSERT_TRUE(StartNewGame(f.engine, 1, false, 0, false));
  EXPECT_GE(f.clock.TickCount() - start, 800);
  // Whatever the deal, no Ace stays on a column top or the waste.
  for (int i = 1; i <= 7; ++i) EXPECT_NE(CardRank(TopCard(f.Column(i))), 1) << i;
}

TEST(ClickMoves, TheSettingsChooseTheTargets) {
  AutoTable f;
  f.Game("Klondike");
  f.Column(1) = StockTable::Pile({40, 1});   // the Ace of hearts
  f.Column(2) = StockTable::Pile({26});      // the King of diamonds
  f.Column(3) = StockTable::Pile({12 + 39}); // the Queen of spades
  f.Redraw();
  for (SettingField s : {sb::RightClickToFoundations, sb::RightClickToTableaus}) WriteSetting(f.rs.settings, s, "N");
  platform::Point a = f.Grip(1);
  f.Press(a.x, a.y, kRightButton);
  f.Release();
  EXPECT_EQ(f.Column(1), StockTable::Pile({40, 1}));
  WriteSetting(f.rs.settings, sb::RightClickToFoundations, "Y");
  f.Press(a.x, a.y, kRightButton);
  f.Release();
  EXPECT_EQ(f.Foundation(1), StockTable::Pile({1}));
  // Foundations only: the Queen stays.
  platform::Point q = f.Grip(51);
  f.Press(q.x, q.y, kRightButton);
  f.Release();
  EXPECT_EQ(f.Column(3), StockTable::Pile({51}));
  WriteSetting(f.rs.settings, sb::RightClickToTableaus, "Y");
  f.Press(q.x, q.y, kRightButton);
  f.Release();
  EXPECT_EQ(f.Column(2), StockTable::Pile({26, 51}));
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

TEST(ClickMoves, ADoubleClickMovesAStackAndTheStockIgnoresIt) {
  AutoTable f;
  f.Game("Klondike");
  f.Column(1) = StockTable::Pile({26});                 // the King of diamonds
  f.Column(2) = StockTable::Pile({8, 51, 11});          // the Queen of spades, the Jack of hearts
  f.Stock() = StockTable::Pile({30});
  f.Redraw();
  WriteSetting(f.rs.settings, sb::DoubleClickToTableaus, "Y");
  const TableView v = f.dc.View();
  const platform::Point q{PileCardLeft(v, "Fila2", 1, 1, false) + 5, PileCardTop(v, "Fila2", 1, false) + 5};
  f.Press(q.x, q.y);
  f.Release();
  TableDoubleClick(f.engine);
  EXPECT_EQ(f.Column(1), StockTable::Pile({26, 51, 11}));
  EXPECT_EQ(f.Column(2), StockTable::Pile({8}));
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 1);
  f.Press(q.x, q.y);  // the double click's second press
  f.Release();
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 0);
  f.ClickStock();
  TableDoubleClick(f.engine);
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 0);
  EXPECT_EQ(f.Waste(), StockTable::Pile({30}));
}

}  // namespace
