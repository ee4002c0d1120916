// Completed runs leaving the table, and the column groups of seven.
#include <gtest/gtest.h>

#include "engine/column_groups.h"
#include "engine/move_executor.h"
#include "stock_fixture.h"

namespace {

using stock_testing::StockTable;

// Thirteen cards, bottom first, by rank from the King down to the Ace (Ace on top), the card of
// each rank given by suitOf(rank).
template <typename SuitOf>
PileText KingToAce(SuitOf suitOf) {
  PileText p;
  for (int r = 13; r >= 1; --r) p += IntToZeroPadded(suitOf(r) * 13 + r, 3);
  return p;
}
PileText AceToKing(int suit) {
  PileText p;
  for (int r = 1; r <= 13; ++r) p += IntToZeroPadded(suit * 13 + r, 3);
  return p;
}

TEST(CompletedSequence, AMoveThatCompletesARunSendsItToTheFoundationAsPartOfItsStep) {
  StockTable f;
  f.Game("Spider");
  f.Column(1) = StockTable::Pile({40}) + KingToAce([](int) { return 0; }).substr(0, 36);
  f.Column(2) = StockTable::Pile({66, 1});
  f.Redraw();
  f.rs.drag.DragStackHeight = f.rs.pictures.CardHeight;
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Fila1"));
  EXPECT_EQ(f.Column(1), StockTable::Pile({40}));
  EXPECT_EQ(f.Foundation(1), AceToKing(0));
  EXPECT_EQ(f.Column(2), StockTable::Pile({66}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_EQ(f.Count("Foundation"), 13);
  EXPECT_EQ(f.Stops(), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

TEST(CompletedSequence, ARowDealThatCompletesARunSendsItToTheFoundation) {
  StockTable f;
  f.Game("Spider");
  f.Column(1) = KingToAce([](int) { return 2; }).substr(0, 36);
  for (int i = 2; i <= 10; ++i) f.Column(i) = StockTable::Pile({60 + i});
  f.Stock() = StockTable::Pile({80, 81, 82, 83, 84, 85, 86, 87, 88, 27});  // the Ace of clubs on top
  f.Foundation(1) = AceToKing(3);
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Column(1), "");
  EXPECT_EQ(f.Foundation(2), AceToKing(2));
  EXPECT_EQ(f.Column(2), StockTable::Pile({62, 88}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

struct RunCase {
  const char* what;
  int code;       // the foundations' base code
  int build;      // the column's build code
  PileText run;   // on top of one card of the other deck
  bool moves;
};

class RunTests : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTests, OnlyACompleteRunLeaves) {
  const RunCase& c = GetParam();
  SCOPED_TRACE(c.what);
  StockTable f;
  f.Game("Spider");
  for (int i = 1; i <= 8; ++i) f.P(gp::FoundationBaseCodes(i), c.code);
  f.P(gp::TableauBuildCodes(3), c.build);
  f.Column(3) = StockTable::Pile({100}) + c.run;
  f.Redraw();
  const PileText before = f.Column(3);
  RemoveCompletedSequence(f.engine, 2);
  if (c.moves) {
    EXPECT_EQ(f.Column(3), StockTable::Pile({100}));
    ASSERT_EQ(CellCount(f.Foundation(1)), 13u);
    // The top card goes first.
    EXPECT_EQ(CellValue(f.Foundation(1), 0), CellValue(c.run, 12));
  } else {
    EXPECT_EQ(f.Column(3), before);
    EXPECT_EQ(f.Foundation(1), "");
  }
  EXPECT_EQ(f.Steps(), 0);
}

int Hearts(int) { return 0; }
int RedBlack(int r) { return r % 2 ? 0 : 3; }
int TwoReds(int r) { return r % 2 ? 0 : 1; }

INSTANTIATE_TEST_SUITE_P(
    Codes, RunTests,
    ::testing::Values(RunCase{"S: one suit, Ace on top", 83, 2, KingToAce(Hearts), true},
                      RunCase{"S: twelve cards never", 83, 2, KingToAce(Hearts).substr(3), false},
                      RunCase{"S: two suits", 83, 2, KingToAce(TwoReds), false},
                      RunCase{"S: the Ace at the bottom", 83, 2, AceToKing(0), false},
                      RunCase{"R, build 3: alternating colours", 82, 3, KingToAce(RedBlack), true},
                      RunCase{"R, build 3: one colour", 82, 3, KingToAce(TwoReds), false},
                      RunCase{"R, build 0: one suit", 82, 0, KingToAce(Hearts), true},
                      RunCase{"R, build 0: two suits", 82, 0, KingToAce(TwoReds), false},
                      RunCase{"R, other build: any suits", 82, 2, KingToAce(RedBlack), true},
                      RunCase{"_: King on top", 95, 2, AceToKing(1), true},
                      RunCase{"_: Ace on top", 95, 2, KingToAce(Hearts), false},
                      RunCase{"a: one suit", 97, 2, KingToAce(Hearts), true},
                      RunCase{"a: two suits", 97, 2, KingToAce(TwoReds), false},
                      RunCase{"b: one colour", 98, 2, KingToAce(TwoReds), true},
                      RunCase{"b: two colours", 98, 2, KingToAce(RedBlack), false},
                      RunCase{"no run foundation", 1, 2, KingToAce(Hearts), false}));

TEST(CompletedSequence, AFaceDownCardOrFullFoundationsKeepTheRun) {
  StockTable f;
  f.Game("Spider");
  f.Column(1) = KingToAce(Hearts);
  SetCardFaceFlag(f.rs.cardTable, 7, "0");
  f.Redraw();
  RemoveCompletedSequence(f.engine, 0);
  EXPECT_EQ(CellCount(f.Column(1)), 13u);
  SetCardFaceFlag(f.rs.cardTable, 7, "1");
  for (int i = 1; i <= 8; ++i) f.Foundation(i) = StockTable::Pile({60 + i});
  RemoveCompletedSequence(f.engine, 0);
  EXPECT_EQ(CellCount(f.Column(1)), 13u);
  RemoveCompletedSequence(f.engine, 40);  // no such column
  RemoveCompletedSequence(f.engine, -1);
}

TEST(ColumnGroups, CompactingClosesTheGroupUpInOrder) {
  StockTable f;
  f.Game("Spider");
  f.P(gp::TableauCount, 21);
  f.Relayout();
  f.Fresh();
  f.Column(2) = StockTable::Pile({1});
  f.Column(4) = StockTable::Pile({2, 3});
  f.Column(7) = StockTable::Pile({4});
  f.Column(8) = StockTable::Pile({5});
  f.Redraw();
  EXPECT_FALSE(IsSingleColumnInGroup(f.rs, 0));
  EXPECT_TRUE(IsSingleColumnInGroup(f.rs, 9));
  EXPECT_FALSE(IsSingleColumnInGroup(f.rs, 14));
  EXPECT_FALSE(IsSingleColumnInGroup(f.rs, 21));
  CompactColumnGroup(f.engine, 3);
  EXPECT_EQ(f.Column(1), StockTable::Pile({1}));
  EXPECT_EQ(f.Column(2), StockTable::Pile({2, 3}));
  EXPECT_EQ(f.Column(3), StockTable::Pile({4}));
  for (int i = 4; i <= 7; ++i) EXPECT_EQ(f.Column(i), "") << i;
  EXPECT_EQ(f.Column(8), StockTable::Pile({5}));  // another group
  EXPECT_EQ(f.Count("Shuffle"), 4);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

TEST(ColumnGroups, AShiftKeepsTheOrderAndTheFaces) {
  StockTable f;
  f.Game("Spider");
  f.Column(1) = StockTable::Pile({5, 6, 7});
  SetCardFaceFlag(f.rs.cardTable, 5, "0");
  f.Column(2) = StockTable::Pile({9});
  f.Redraw();
  ShiftColumnInto(f.engine, 0, 2);
  EXPECT_EQ(f.Column(3), StockTable::Pile({5, 6, 7}));
  EXPECT_TRUE(IsCardFaceDown(f.rs.cardTable, 5));
  ShiftColumnInto(f.engine, 2, 1);
  EXPECT_EQ(f.Column(2), StockTable::Pile({9, 5, 6, 7}));
  EXPECT_EQ(f.Column(3), "");
  ShiftColumnInto(f.engine, 1, 40);  // no such column: nothing moves
  EXPECT_EQ(CellCount(f.Column(2)), 4u);
}

}  // namespace
