// The fill rules of empty columns and reserves.
#include <gtest/gtest.h>

#include <map>

#include "core/history.h"
#include "engine/column_fill.h"
#include "engine/move_executor.h"
#include "stock_fixture.h"

namespace {

using stock_testing::StockTable;

PileText P(std::initializer_list<int> c) { return StockTable::Pile(c); }

struct FillCase {
  const char* what;
  int rule;
  int columns;
  std::vector<int> emptyColumns;  // every other column holds one card of the second deck
  PileText stock, waste, reserve1;
  std::map<int, PileText> columnsAfter;
  PileText stockAfter, wasteAfter;
  int reserves = 0;
  int blockRows = 0, blockCols = 0;
  std::map<int, PileText> extraColumns = {};  // columns set after the others
  std::map<int, PileText> reservesAfter = {};
};

class FillRules : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRules, FillAsTheRuleSays) {
  const FillCase& c = GetParam();
  SCOPED_TRACE(c.what);
  StockTable f;
  f.Game("Queen of Italy");
  f.P(gp::AutoFillRule, c.rule);
  f.P(gp::TableauCount, c.columns);
  f.P(gp::ReserveCount, c.reserves);
  f.P(gp::FixedBlockRows, c.blockRows);
  f.P(gp::FixedBlockCols, c.blockCols);
  f.Relayout();
  f.Fresh();
  for (int i = 1; i <= c.columns; ++i) f.Column(i) = P({52 + i});
  for (int i : c.emptyColumns) f.Column(i).clear();
  for (const auto& [i, text] : c.extraColumns) f.Column(i) = text;
  f.Stock() = c.stock;
  f.Waste() = c.waste;
  if (c.reserves > 0) f.Reserve(1) = c.reserve1;
  f.Redraw();
  // A drag before left its stack height behind: every refill is still a single card.
  f.rs.drag.DragStackHeight = 3 * f.rs.pictures.CardHeight;
  FillEmptyTableaus(f.engine);
  for (const auto& [i, text] : c.columnsAfter) EXPECT_EQ(f.Column(i), text) << "column " << i;
  for (const auto& [i, text] : c.reservesAfter) EXPECT_EQ(f.Reserve(i), text) << "reserve " << i;
  EXPECT_EQ(f.Stock(), c.stockAfter);
  EXPECT_EQ(f.Waste(), c.wasteAfter);
  EXPECT_EQ(f.Steps(), 0);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

const PileText E;

INSTANTIATE_TEST_SUITE_P(
    Rules, FillRules,
    ::testing::Values(
        FillCase{"0 never fills", 0, 4, {2}, P({1}), P({2}), E, {{2, E}}, P({1}), P({2})},
        FillCase{"1 from reserve 1 while it holds cards", 1, 4, {2, 3, 4}, E, E, P({11, 12}),
                 {{2, P({12})}, {3, P({11})}, {4, E}}, E, E, 1, 0, 0, {}, {{1, E}}},
        FillCase{"2 waste, else stock, not in the fixed block", 2, 10, {1, 2, 5, 8, 9}, P({1}), P({7}), E,
                 {{1, E}, {2, E}, {5, E}, {8, E}, {9, P({7})}}, P({1}), E, 0, 2, 4},
        FillCase{"2 from the stock once the waste is empty", 2, 4, {1, 3}, P({1, 2}), P({7}), E,
                 {{1, P({7})}, {3, P({2})}}, P({1}), E},
        FillCase{"3 stock, else waste", 3, 4, {2, 3}, P({1}), P({7, 12}), E, {{2, P({1})}, {3, P({12})}}, E,
                 P({7})},
        FillCase{"4 waste, else stock", 4, 4, {2}, P({1}), P({7}), E, {{2, P({7})}}, P({1}), E},
        FillCase{"5 up to three waste cards into the first empty column", 5, 4, {2, 3}, P({1}), P({7, 12}), E,
                 {{2, P({12, 7})}, {3, E}}, P({1}), E},
        FillCase{"6 only columns 1, 7, 8, 14, 15, 21, 22 and 28", 6, 8, {2, 7}, E, P({7, 12}), E,
                 {{2, E}, {7, P({12})}}, E, P({7})},
        FillCase{"7 only columns 11 and higher, from the stock", 7, 12, {3, 11}, P({5}), P({7}), E,
                 {{3, E}, {11, P({5})}}, E, P({7})},
        FillCase{"8 columns and reserves, waste else stock", 8, 4, {1}, P({5}), P({7}), P({20}), {{1, P({7})}},
                 E, E, 2, 0, 0, {}, {{1, P({20})}, {2, P({5})}}},
        FillCase{"9 up to four stock cards", 9, 4, {1}, P({1, 2, 3, 4, 5}), E, E, {{1, P({5, 4, 3, 2})}}, P({1}),
                 E},
        FillCase{"10 only while every reserve is empty", 10, 4, {1}, P({5}), E, P({20}), {{1, E}}, P({5}), E, 1},
        FillCase{"10 with the reserves empty", 10, 4, {1}, P({5}), E, E, {{1, P({5})}}, E, E, 1},
        FillCase{"11 only columns 25 to 32", 11, 32, {3, 25}, P({5}), P({7}), E, {{3, E}, {25, P({7})}}, P({5}),
                 E},
        FillCase{"12 up to four cards, waste else stock", 12, 4, {1}, P({1, 2, 3}), P({7}), E,
                 {{1, P({7, 3, 2, 1})}}, E, E},
        FillCase{"13 no column, empty reserves from the stock", 13, 4, {1}, P({1, 2, 3}), E, E, {{1, E}}, P({1}),
                 E, 2, 0, 0, {}, {{1, P({3})}, {2, P({2})}}},
        FillCase{"14 from the middle row, below the partner", 14, 24, {3, 11}, P({5}), E, E,
                 {{3, P({62})}, {10, E}, {11, E}}, P({5}), E},
        FillCase{"14 from the partner itself", 14, 24, {19}, P({5}), E, E, {{19, P({63})}, {11, E}}, P({5}), E},
        FillCase{"16 the grid's empty slots from the stock", 16, 2, {}, P({5, 6}), E, E, {{1, P({1, 6, 3})}},
                 P({5}), E, 0, 0, 0, {{1, P({1, 0, 3})}}},
        FillCase{"17 column 6 stays empty", 17, 8, {2, 4, 6}, P({1, 2}), E, E,
                 {{2, P({2})}, {4, P({1})}, {6, E}}, E, E},
        FillCase{"17 one empty column stays empty", 17, 8, {2, 4}, P({1, 2}), E, E, {{2, E}, {4, P({2})}},
                 P({1}), E}));

TEST(FillRule15, TheMatchedColumnsGetStockCardsAndTheSelectionEmpties) {
  StockTable f;
  f.Game("Queen of Italy");
  f.P(gp::AutoFillRule, 15);
  f.Fresh();
  f.Column(1) = P({40, 14});
  f.Column(2) = P({41, 15});
  f.Column(3) = P({3});
  f.Column(4) = P({30});
  f.Foundation(1) = P({14, 15});
  f.Stock() = P({1, 2});
  f.Redraw();
  EXPECT_TRUE(FillEmptyTableaus(f.engine));
  EXPECT_EQ(f.Column(1), P({40, 14, 2}));
  EXPECT_EQ(f.Column(2), P({41, 15, 1}));
  EXPECT_EQ(f.Foundation(1), "");
  // One matching column is not enough.
  f.Foundation(1) = P({3, 16});
  f.Stock() = P({5});
  EXPECT_FALSE(FillEmptyTableaus(f.engine));
  EXPECT_EQ(f.Stock(), P({5}));
}

TEST(FillRules, NothingBeforeTheFirstMoveOfAGameThatOpensOnTheFoundations) {
  StockTable f;
  f.Game("Queen of Italy");
  f.P(gp::FirstMoveToFoundation, 1);
  f.Fresh();
  f.rs.gameObject.SetWord(mg::OpeningMoveCount, 0);
  f.Waste() = P({7});
  f.Redraw();
  EXPECT_FALSE(FillEmptyTableaus(f.engine));
  EXPECT_EQ(f.Waste(), P({7}));
  f.rs.gameObject.SetWord(mg::OpeningMoveCount, 1);
  EXPECT_TRUE(FillEmptyTableaus(f.engine));
  EXPECT_EQ(f.Column(1), P({7}));
}

TEST(FillRules, Rule4StopsOnceAColumnDropWasMarked) {
  StockTable f;
  f.Game("Queen of Italy");
  f.P(gp::AutoFillRule, 4);
  f.Fresh();
  f.Waste() = P({7});
  PushMoveRecord(f.rs.piles.moveRecords, 1, "001");
  f.Redraw();
  EXPECT_FALSE(FillEmptyTableaus(f.engine));
  EXPECT_EQ(f.Column(1), "");
}

// The refill that follows a move is part of the move's step.
TEST(FillRules, OneUndoStepTakesTheMoveAndItsRefill) {
  StockTable f;
  f.Game("Queen of Italy");
  for (int i = 1; i <= f.rs.gameParams[gp::TableauCount]; ++i) f.Column(i) = P({60 + i});
  f.Column(1) = P({1});
  f.Waste() = P({7});
  f.Redraw();
  const PileList before = f.Position();
  f.rs.drag.DragStackHeight = f.rs.pictures.CardHeight;
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Dest1"));
  FillEmptyTableaus(f.engine);
  EXPECT_EQ(f.Column(1), P({7}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_EQ(f.LastStep(), before);
  EXPECT_EQ(f.Count("Tableau"), 1);
}

// A refill the executor refuses (a column the game does not have) changes nothing and keeps the
// step of the move before it.
TEST(FillRules, ARefusedRefillKeepsThePlayersStep) {
  StockTable f;
  f.Game("Queen of Italy");
  f.Column(1) = P({1});
  f.Waste() = P({7});
  f.Redraw();
  f.rs.drag.DragStackHeight = f.rs.pictures.CardHeight;
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Dest1"));
  const int x = f.rs.gameObject.GetStockPileX(kWasteEntry), y = f.rs.gameObject.GetStockPileY(kWasteEntry);
  EXPECT_FALSE(MoveStockCardToPile(f.engine, "Fila41", 40, x, y, 7, kFillFromWaste));
  EXPECT_FALSE(MoveStockCardToPile(f.engine, "Fila2", 1, x, y, 0, kFillFromWaste));
  EXPECT_EQ(f.Waste(), P({7}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  EXPECT_EQ(FirstDifferences(f.FreshTable(), f.rs.pictures.BackBuffer), "");
}

// The drag releases on the table fill: the controller's release runs the rule.
TEST(FillRules, TheReleaseOfADragFillsTheColumnItEmptied) {
  StockTable f;
  f.Game("Canfield");
  for (int i = 1; i <= 4; ++i) f.P(gp::FoundationBaseCodes(i), 1);  // the deal chooses the base otherwise
  f.Fresh();
  for (int i = 1; i <= 4; ++i) f.Column(i) = P({60 + i});
  f.Column(2) = P({1});
  f.Reserve(1) = P({20, 21});
  f.Redraw();
  f.DragTo(1, f.Place("Dest1", 0).x, f.Place("Dest1", 0).y);
  EXPECT_EQ(f.Foundation(1), P({1}));
  EXPECT_EQ(f.Column(2), P({21}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

}  // namespace
