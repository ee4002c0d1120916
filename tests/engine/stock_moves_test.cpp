// Presses on the stock and the waste: deals to the waste and the discard pile, passes and
// redeals, the pressed empty stock, the row modes of games without a waste, and their undo steps.
#include <gtest/gtest.h>

#include "engine/move_executor.h"
#include "engine/stock_moves.h"
#include "stock_fixture.h"

namespace {

using stock_testing::StockTable;

// One press-and-release on the stock after another: what stock, waste and pass count show
// after each.
struct PassCase {
  const char* game;
  int cardsPerClick;  // 0: the game's own
  PileText stock;
  struct After {
    // Cells run from the bottom card to the top one, so the last cell of the stock is dealt next
    // and the last cell of the waste was dealt last.
    PileText stock, waste;
    int pass;
  };
  std::vector<After> presses;
};

class StockPasses : public ::testing::TestWithParam<PassCase> {};

// Plays all presses of a case on one table, so each expected row builds on the one before. Undo
// steps and position are read before each press, which lets the checks work per press rather than
// on totals.
TEST_P(StockPasses, EachPressDealsOrRedealsAsThePassesAllow) {
  const PassCase& c = GetParam();
  StockTable f;
  f.Game(c.game);
  // Has to follow Game, which loads the game's own rules; a value set earlier would be lost to the
  // load.
  if (c.cardsPerClick > 0) f.P(gp::CardsPerStockClick, c.cardsPerClick);
  f.Stock() = c.stock;
  f.Redraw();
  for (size_t k = 0; k < c.presses.size(); ++k) {
    SCOPED_TRACE(std::string(c.game) + " press " + std::to_string(k + 1));
    const int steps = f.Steps();
    const PileList before = f.Position();
    f.ClickStock();
    const auto& want = c.presses[k];
    EXPECT_EQ(f.Stock(), want.stock);
    EXPECT_EQ(f.Waste(), want.waste);
    EXPECT_EQ(f.Word(mg::StockPass), want.pass);
    // The mark set by pressing an empty stock must be gone after the release, also when no pass is
    // left and nothing was redealt.
    EXPECT_EQ(f.Word(mg::EmptyStockPressed), 0);
    const bool changed = f.Position() != before;
    // One undo step for a press that changed the table, holding the table before it; none else.
    EXPECT_EQ(f.Steps(), steps + (changed ? 1 : 0));
    // After a press that changed nothing, the newest step still belongs to an earlier press, so
    // comparing it with this position would mean nothing.
    if (changed) {
      EXPECT_EQ(f.LastStep(), before);
    }
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  }
}

const PileText S123 = StockTable::Pile({10, 20, 30});

// A worked turn of the first case: 30, 20 and 10 leave the stock in that order and the waste reads
// 30 20 10. Turning it over gives the stock 10 20 30 again, and 30 is dealt in the same press, so
// the row after the redeal equals the first one except for the pass count. With draw three, 5 4 3
// go in one press and the next press takes only 2 1.
INSTANTIATE_TEST_SUITE_P(
    Klondike, StockPasses,
    ::testing::Values(
        // Draw one, unlimited passes: three deals, then the redeal puts the waste back in its
        // order and deals its first card at once.
        PassCase{"Klondike", 0, S123,
                 {{StockTable::Pile({10, 20}), StockTable::Pile({30}), 1},
                  {StockTable::Pile({10}), StockTable::Pile({30, 20}), 1},
                  {"", StockTable::Pile({30, 20, 10}), 1},
                  {StockTable::Pile({10, 20}), StockTable::Pile({30}), 2},
                  {StockTable::Pile({10}), StockTable::Pile({30, 20}), 2},
                  {"", StockTable::Pile({30, 20, 10}), 2},
                  {StockTable::Pile({10, 20}), StockTable::Pile({30}), 3}}},
        // Draw three: the last deal of a pass takes what is left.
        PassCase{"Klondike Turn Three", 0, StockTable::Pile({1, 2, 3, 4, 5}),
                 {{StockTable::Pile({1, 2}), StockTable::Pile({5, 4, 3}), 1},
                  {"", StockTable::Pile({5, 4, 3, 2, 1}), 1},
                  {StockTable::Pile({1, 2}), StockTable::Pile({5, 4, 3}), 2}}},
        // Two passes: one redeal, then the empty stock stays empty.
        PassCase{"Gargantua", 0, StockTable::Pile({10, 20}),
                 {{StockTable::Pile({10}), StockTable::Pile({20}), 1},
                  {"", StockTable::Pile({20, 10}), 1},
                  {StockTable::Pile({10}), StockTable::Pile({20}), 2},
                  {"", StockTable::Pile({20, 10}), 2},
                  {"", StockTable::Pile({20, 10}), 2}}},
        // One pass: never a redeal.
        PassCase{"Forty Thieves", 0, StockTable::Pile({10, 20}),
                 {{StockTable::Pile({10}), StockTable::Pile({20}), 1},
                  {"", StockTable::Pile({20, 10}), 1},
                  {"", StockTable::Pile({20, 10}), 1}}},
        // A waste of one card is never turned over.
        PassCase{"Klondike", 0, StockTable::Pile({10}),
                 {{"", StockTable::Pile({10}), 1}, {"", StockTable::Pile({10}), 1}}}));

// Splits the click into press, move and release, because the redeal of an empty stock is spread
// over them: the press only sets a mark, leaving the pile clears it, and the release acts on it.
TEST(StockPress, TheEmptyStockRedealsOnlyAtTheReleaseOnIt) {
  StockTable f;
  f.Game("Klondike");
  f.Waste() = StockTable::Pile({10, 20, 30});
  f.Redraw();
  // A point five pixels in from the pile's position, the same one ClickStock uses; the move below
  // needs the coordinates too.
  const int x = f.rs.gameObject.GetStockPileX(kStockEntry) + 5, y = f.rs.gameObject.GetStockPileY(kStockEntry) + 5;
  f.Press(x, y);
  EXPECT_EQ(f.Word(mg::EmptyStockPressed), 1);
  // The press alone moves no card, so there is nothing to undo yet.
  EXPECT_EQ(f.Steps(), 0);
  // Moving off the pile cancels the press: the release redeals nothing.
  f.Move(x + 300, y + 300);
  EXPECT_EQ(f.Word(mg::EmptyStockPressed), 0);
  f.Release();
  EXPECT_EQ(f.Stock(), "");
  EXPECT_EQ(f.Waste(), StockTable::Pile({10, 20, 30}));
  EXPECT_EQ(f.Word(mg::StockPass), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer());
  // A press and release on the stock redeal, with the looping sound stopped at the end.
  f.sound.events.clear();
  f.ClickStock();
  // The waste 10 20 30 turns into a stock of 30 20 10, whose top card 10 goes straight to the
  // waste.
  EXPECT_EQ(f.Stock(), StockTable::Pile({30, 20}));
  EXPECT_EQ(f.Waste(), StockTable::Pile({10}));
  // Stops the test here if events are missing, since the next lines index into the list.
  ASSERT_GE(f.sound.events.size(), 3u);
  // The second member is the loop flag. The redeal sound loops, so it needs the stop that follows
  // as an event with an empty name.
  EXPECT_EQ(f.sound.events[0], (testing_support::PlayedSound{"Redeal", true}));
  EXPECT_EQ(f.sound.events[1], (testing_support::PlayedSound{"", false}));
  EXPECT_EQ(f.Count("Stock"), 1);
  // The redeal and the card dealt with it share one undo step.
  EXPECT_EQ(f.Steps(), 1);
  // Fresh set this word to -1, so the redeal counts as a first move.
  EXPECT_EQ(f.Word(mg::FirstMoveState), 1);
}

TEST(StockPress, ARedealWithoutAnimationPlaysItsOwnSoundOnce) {
  StockTable f;
  f.Game("Klondike");
  // The fixture's constructor switches the animation on, so this test has to switch it off again
  // before the click.
  WriteSetting(f.rs.settings, sb::RedealAnimation, "N");
  f.Waste() = StockTable::Pile({10, 20, 30});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Stock(), StockTable::Pile({30, 20}));
  EXPECT_EQ(f.Count("Red_no_a"), 1);
  EXPECT_EQ(f.Count("Redeal"), 0);
  // The card dealt after the redeal keeps its own sound, whichever sound the redeal itself used.
  EXPECT_EQ(f.Count("Stock"), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

// Presses twice with the same stock: first with a card on the waste, which must block the deal
// without an undo step, then with the waste emptied, which lets card 2 through.
TEST(StockPress, DealsOnlyOntoAnEmptyWasteWhenTheGameSaysSo) {
  StockTable f;
  f.Game("Calculation");
  f.Stock() = StockTable::Pile({1, 2});
  f.Waste() = StockTable::Pile({30});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Stock(), StockTable::Pile({1, 2}));
  EXPECT_EQ(f.Steps(), 0);
  f.Waste().clear();
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Stock(), StockTable::Pile({1}));
  EXPECT_EQ(f.Waste(), StockTable::Pile({2}));
}

// Asks for three cards with two in the stock: 2 and then 1 reach the discard pile, and the press
// ends there instead of failing or starting a redeal.
TEST(StockPress, ADiscardGameDealsToTheDiscardPileAndStopsWhenTheStockRunsOut) {
  StockTable f;
  f.Game("Golf");
  f.P(gp::CardsPerStockClick, 3);
  f.Stock() = StockTable::Pile({1, 2});
  f.Column(1) = StockTable::Pile({40});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Stock(), "");
  EXPECT_EQ(f.Discard(), StockTable::Pile({2, 1}));
  EXPECT_EQ(f.Steps(), 1);
  // One sound for each card dealt, not for each card asked for.
  EXPECT_EQ(f.Count("Stock"), 2);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

// Four cards at three a press: the first press deals 4 3 2, the second only 1. The short press
// still counts, so the counter reaches 2.
TEST(StockPress, CountedPressesRaiseTheCounterAndMarkTheirStep) {
  StockTable f;
  f.Game("Golf");
  f.P(gp::SpecialRule, 28);
  f.P(gp::CardsPerStockClick, 3);
  f.Stock() = StockTable::Pile({1, 2, 3, 4});
  f.Redraw();
  f.ClickStock();
  f.ClickStock();
  EXPECT_EQ(GetStateValue(f.rs.state, SpecialRuleCounter), 2);
  // The newest move record holds the number of the press it belongs to, in three digits.
  EXPECT_EQ(GetLastMoveRecord(f.rs.piles.moveRecords, 1), "002");
}

// Games that turn their passes by the pressed stock: the release counts a pass, no card moves.
TEST(StockPress, ARedealModeCountsThePassAtTheRelease) {
  StockTable f;
  f.Game("Golf");
  f.P(gp::RedealMode, 1);
  f.P(gp::StockPasses, 2);
  // Only the discard pile gets a card; the stock stays empty, so the press falls on an empty
  // stock.
  f.Discard() = StockTable::Pile({5});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Word(mg::StockPass), 2);
  // The counted pass gets a step of its own although no card moved, so that undo can take the
  // count back.
  EXPECT_EQ(f.Steps(), 1);
  f.ClickStock();  // no pass left
  EXPECT_EQ(f.Word(mg::StockPass), 2);
  EXPECT_EQ(f.Steps(), 1);
  // Mode 6: a press on a full stock deals and its release counts the pass.
  f.Fresh();
  // Fresh reset the piles and the pass count but not the game's parameters, so mode and passes are
  // replaced by hand.
  f.P(gp::RedealMode, 6);
  f.P(gp::StockPasses, -1);
  f.Stock() = StockTable::Pile({1, 2});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Discard(), StockTable::Pile({2}));
  // Counting starts at 1 again after Fresh, and this one release raises it to 2 although the stock
  // still holds card 1.
  EXPECT_EQ(f.Word(mg::StockPass), 2);
  EXPECT_EQ(f.Steps(), 2);  // the deal, and the counted pass
}

// Card 30 lies both in the waste and on foundation 1, which holds the pyramid's selection. When
// the redeal returns it to the stock, the selected copy must go, or the card would be on the table
// twice.
TEST(StockPress, TheRedealTakesARedealtCardOutOfThePyramidsSelection) {
  StockTable f;
  f.Game("Pyramid");
  f.Waste() = StockTable::Pile({10, 20, 30});
  f.Foundation(1) = StockTable::Pile({30});
  f.Redraw();
  // The move is run directly, with no mouse press before it, so the mark a press on the empty
  // stock would leave is set by hand.
  f.rs.gameObject.SetWord(mg::EmptyStockPressed, 1);
  EXPECT_TRUE(ExecuteMove(f.engine, 0, "Mazzo_Vis"));
  EXPECT_EQ(f.Foundation(1), "");
  EXPECT_EQ(f.Waste(), StockTable::Pile({10}));
}

// Rows from the stock in games without a waste.
TEST(RowDeal, SpiderRefusesARowWhileAColumnIsEmpty) {
  StockTable f;
  f.Game("Spider");
  // Column i starts with card 60 + i, so a failed comparison shows at once which column a card
  // came from.
  for (int i = 1; i <= 10; ++i) f.Column(i) = StockTable::Pile({i + 60});
  f.Column(4).clear();
  // One card more than the ten columns take, so that the check on the stock shows the row ending
  // after the tenth column.
  f.Stock() = StockTable::Pile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  f.Redraw();
  f.ClickStock();
  // Has to hold before the box is read by index.
  ASSERT_EQ(f.Boxes(), 1);
  EXPECT_EQ(f.dialogs.boxes[0].text, "Fill in any gaps in the tableau before dealing.");
  EXPECT_EQ(CellCount(f.Stock()), 11u);
  EXPECT_EQ(f.Steps(), 0);

  f.Column(4) = StockTable::Pile({64});
  f.Redraw();
  f.ClickStock();
  // Still the one box from the refused press; a full tableau brings up no second message.
  EXPECT_EQ(f.Boxes(), 1);
  EXPECT_EQ(f.Stock(), StockTable::Pile({1}));
  // The top card 11 goes to column 1, 10 to column 2 and so on down to 2 on column 10, hence 12 -
  // i.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(f.Column(i), StockTable::Pile({i + 60, 12 - i})) << i;
  EXPECT_EQ(f.Count("Shuffle"), 10);
  // The whole row is undone as one step, however many cards it dealt.
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

// Each column's own mode decides whether the row reaches it.
TEST(RowDeal, ScorpionDealsItsRowOntoTheFirstThreeColumns) {
  StockTable f;
  f.Game("Scorpion");
  for (int i = 1; i <= 7; ++i) f.Column(i) = StockTable::Pile({60 + i});
  f.Stock() = StockTable::Pile({1, 2, 3});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Column(1), StockTable::Pile({61, 3}));
  EXPECT_EQ(f.Column(3), StockTable::Pile({63, 1}));
  EXPECT_EQ(f.Column(4), StockTable::Pile({64}));
  EXPECT_EQ(f.Stock(), "");
  f.ClickStock();  // nothing left to deal
  // The second press found an empty stock and must not leave an undo step behind.
  EXPECT_EQ(f.Steps(), 1);
}

// A stock shorter than the row: the first columns get a card each, the top card going first.
TEST(RowDeal, AShortStockEndsTheRow) {
  StockTable f;
  f.Game("Easthaven");
  f.Stock() = StockTable::Pile({7, 8, 9});
  f.Redraw();
  f.ClickStock();
  EXPECT_EQ(f.Column(1), StockTable::Pile({9}));
  EXPECT_EQ(f.Column(2), StockTable::Pile({8}));
  EXPECT_EQ(f.Column(3), StockTable::Pile({7}));
  EXPECT_EQ(f.Column(4), "");
  EXPECT_EQ(f.Stock(), "");
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

// The row modes, each on one press: what each column and reserve holds afterwards.
struct RowCase {
  const char* what;
  std::vector<std::pair<int, int>> columnModes;   // column, mode; the others 0
  std::vector<std::pair<int, int>> reserveModes;  // reserve, mode; the others 0
  // The counts replace those of the loaded game. The stock holds cards 1 to stockCards with the
  // highest on top, and presses says how often it is clicked.
  int columns, reserves, stockCards, presses;
  // Only the piles listed here and in reservesAfter are compared; a pile left out is not checked.
  std::vector<std::pair<int, PileText>> columnsAfter;
  std::vector<std::pair<int, PileText>> reservesAfter;
  // The total over all presses of the case, so a press that deals nothing shows up as a missing
  // step.
  int steps;
};

class RowModes : public ::testing::TestWithParam<RowCase> {};

// Builds an artificial game on top of Scorpion. The order matters: load the game, replace counts
// and modes, lay the table out for the new counts, clear it, and only then put cards down, because
// Fresh empties every pile.
TEST_P(RowModes, DealAsTheModesSay) {
  const RowCase& c = GetParam();
  SCOPED_TRACE(c.what);
  StockTable f;
  f.Game("Scorpion");
  f.P(gp::TableauCount, c.columns);
  f.P(gp::ReserveCount, c.reserves);
  // Scorpion brings modes of its own for its first columns; without clearing them they would mix
  // with those of the case.
  for (int j = 1; j <= 40; ++j) f.P(gp::TableauStockDealModes(j), 0);
  for (int j = 1; j <= 10; ++j) f.P(gp::ReserveStockDealModes(j), 0);
  for (auto [j, m] : c.columnModes) f.P(gp::TableauStockDealModes(j), m);
  for (auto [j, m] : c.reserveModes) f.P(gp::ReserveStockDealModes(j), m);
  f.P(gp::StockPasses, 3);
  f.Relayout();
  f.Fresh();
  for (int j = 1; j <= c.columns; ++j) f.Column(j) = StockTable::Pile({60 + j});
  // Column 2 is empty in every case, to show whether a mode fills an empty column or passes over
  // it.
  f.Column(2).clear();
  // Each card is a cell of three digits, appended at the top end of the pile.
  for (int k = 1; k <= c.stockCards; ++k) f.Stock() += IntToZeroPadded(k, 3);
  f.Redraw();
  for (int k = 0; k < c.presses; ++k) f.ClickStock();
  for (const auto& [j, text] : c.columnsAfter) EXPECT_EQ(f.Column(j), text) << "column " << j;
  for (const auto& [j, text] : c.reservesAfter) EXPECT_EQ(f.Reserve(j), text) << "reserve " << j;
  EXPECT_EQ(f.Steps(), c.steps);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

const PileText E = "";
// Shortens the expected piles below: P({61, 9}) is card 9 dealt onto the starting card of column
// 1.
PileText P(std::initializer_list<int> c) { return StockTable::Pile(c); }

// Cards leave from the highest number down. In the first case 9 8 7 go to the columns and 6 5 to
// the reserves. Mode 8 puts 9 8 7 6 on column 1 and 5 4 3 2 on column 3, leaving 1. With twelve
// columns of mode 10, the first press deals 12 to 5 onto columns 1 to 8 and the second deals 4 to
// 1 onto columns 9 to 12.
INSTANTIATE_TEST_SUITE_P(
    Modes, RowModes,
    ::testing::Values(
        RowCase{"mode 1 with a face-down reserve row", {{1, 1}, {2, 1}, {3, 1}}, {{1, 5}, {2, 5}}, 3, 2, 9, 1,
                {{1, P({61, 9})}, {2, P({8})}, {3, P({63, 7})}}, {{1, P({6})}, {2, P({5})}}, 1},
        RowCase{"mode 7 passes over the empty column", {{1, 1}, {2, 7}, {3, 7}}, {}, 3, 0, 9, 1,
                {{1, P({61, 9})}, {2, E}, {3, P({63, 8})}}, {}, 1},
        RowCase{"mode 8: four cards onto each column of mode 8", {{1, 8}, {3, 8}}, {}, 3, 0, 9, 1,
                {{1, P({61, 9, 8, 7, 6})}, {2, E}, {3, P({63, 5, 4, 3, 2})}}, {}, 1},
        RowCase{"mode 10: groups of eight, the next press the next group",
                {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10},
                 {11, 10}, {12, 10}},
                {}, 12, 0, 12, 2,
                {{1, P({61, 12})}, {8, P({68, 5})}, {9, P({69, 4})}, {12, P({72, 1})}}, {}, 2},
        RowCase{"mode 10 beyond the game's columns deals nothing",
                {{1, 10}, {2, 10}, {3, 10}}, {}, 3, 0, 9, 2, {{1, P({61, 9})}, {3, P({63, 7})}}, {}, 1},
        RowCase{"mode 11: every column", {{1, 11}, {2, 11}, {3, 11}}, {}, 3, 0, 9, 1,
                {{1, P({61, 9})}, {2, P({8})}, {3, P({63, 7})}}, {}, 1},
        RowCase{"reserve mode 1", {}, {{1, 1}, {2, 1}}, 3, 2, 9, 1, {{1, P({61})}}, {{1, P({9})}, {2, P({8})}}, 1},
        RowCase{"reserve mode 3: two reserve rows", {}, {{1, 3}, {2, 3}}, 3, 2, 9, 1, {},
                {{1, P({9, 7})}, {2, P({8, 6})}}, 1},
        RowCase{"reserve mode 3 with eight cards: the last row onto the columns", {}, {{1, 3}, {2, 3}}, 3, 2, 8, 1,
                {{1, P({61, 8})}, {2, P({7})}, {3, P({63, 6})}}, {{1, E}}, 1},
        RowCase{"reserve mode 4: three cards, reserve 1 then reserve 2", {}, {{1, 4}, {2, 4}}, 3, 2, 9, 2, {},
                {{1, P({9, 8, 7})}, {2, P({6, 5, 4})}}, 2}));

// Mode 9 brings columns up to three cards: column 1 takes 5 4 3, column 2 needs only 2, and column
// 3 already holds more and gets none. The card left over, 1, goes to the waste.
TEST(RowDeal, TopUpModeFillsShortColumnsFirstAsOneStep) {
  StockTable f;
  f.Game("Klondike");
  f.P(gp::TableauCount, 3);
  for (int j = 1; j <= 3; ++j) f.P(gp::TableauStockDealModes(j), 9);
  f.Relayout();
  f.Fresh();
  f.Column(2) = StockTable::Pile({40, 41});
  f.Column(3) = StockTable::Pile({42, 43, 44, 45, 46});
  f.Stock() = StockTable::Pile({1, 2, 3, 4, 5});
  f.Redraw();
  const PileList before = f.Position();
  f.ClickStock();
  EXPECT_EQ(f.Column(1), StockTable::Pile({5, 4, 3}));
  EXPECT_EQ(f.Column(2), StockTable::Pile({40, 41, 2}));
  EXPECT_EQ(f.Column(3), StockTable::Pile({42, 43, 44, 45, 46}));
  EXPECT_EQ(f.Waste(), StockTable::Pile({1}));
  EXPECT_EQ(f.Stock(), "");
  EXPECT_EQ(f.Steps(), 1);
  // The step holds the table from before the first top-up card, so a single undo reverts the whole
  // press.
  EXPECT_EQ(f.LastStep(), before);
}

TEST(RowDeal, TopUpModeTurnsTheWasteOverInTheMiddleOfThePress) {
  StockTable f;
  f.Game("Klondike");
  f.P(gp::TableauCount, 2);
  // A limited number of passes makes the waste turn over during the press; the next test keeps
  // Klondike's unlimited passes and gets a redeal at the release.
  f.P(gp::StockPasses, 3);
  for (int j = 1; j <= 2; ++j) f.P(gp::TableauStockDealModes(j), 9);
  f.Relayout();
  f.Fresh();
  f.Column(1) = StockTable::Pile({40, 41, 42});
  f.Column(2) = StockTable::Pile({43, 44});
  f.Waste() = StockTable::Pile({1, 2, 3});
  f.Redraw();
  const PileList before = f.Position();
  f.ClickStock();
  // Turned over (1 2 3 from the top), one card to the waste at once, the next to column 2.
  EXPECT_EQ(f.Word(mg::StockPass), 2);
  // Column 2 was one card short of three and takes one; column 1 was full. Card 3 therefore stays
  // in the stock.
  EXPECT_EQ(f.Column(2), StockTable::Pile({43, 44, 2}));
  EXPECT_EQ(f.Waste(), StockTable::Pile({1}));
  EXPECT_EQ(f.Stock(), StockTable::Pile({3}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_EQ(f.LastStep(), before);
}

TEST(RowDeal, TopUpModeWithUnlimitedPassesTurnsTheWasteAtTheRelease) {
  StockTable f;
  f.Game("Klondike");
  f.P(gp::TableauCount, 2);
  for (int j = 1; j <= 2; ++j) f.P(gp::TableauStockDealModes(j), 9);
  f.Relayout();
  f.Fresh();
  f.Column(1) = StockTable::Pile({40, 41, 42});
  f.Column(2) = StockTable::Pile({43, 44});
  f.Waste() = StockTable::Pile({1, 2, 3});
  f.Redraw();
  const int x = f.rs.gameObject.GetStockPileX(kStockEntry) + 5, y = f.rs.gameObject.GetStockPileY(kStockEntry) + 5;
  f.Press(x, y);
  EXPECT_EQ(f.Word(mg::EmptyStockPressed), 1);
  // Nothing is topped up during the press, as the stock is still empty and the waste has not been
  // turned.
  EXPECT_EQ(f.Column(2), StockTable::Pile({43, 44}));
  f.Release();
  EXPECT_EQ(f.Stock(), StockTable::Pile({3, 2}));
  EXPECT_EQ(f.Waste(), StockTable::Pile({1}));
  // The redeal at the release deals to the waste only, so column 2 stays one card short.
  EXPECT_EQ(f.Column(2), StockTable::Pile({43, 44}));
  EXPECT_EQ(f.Steps(), 1);
}

// Target names with pile numbers the game has no pile for.
TEST(RowDeal, NamesOutsideTheGamesPilesDealNothing) {
  StockTable f;
  f.Game("Spider");
  f.Stock() = StockTable::Pile({1, 2, 3});
  f.Redraw();
  for (const char* name : {"Add_Tableau_41", "Add_Tableau_11", "Add_Tableau_00", "Add_Tableau_x1", "Add_Tableau_1x", "Add_Tableau",
                           "Add_Reserve_1", "Add_Reserve"}) {
    EXPECT_FALSE(ExecuteMove(f.engine, 1, name)) << name;
    EXPECT_EQ(CellCount(f.Stock()), 3u) << name;
  }
  EXPECT_EQ(f.Steps(), 0);
  // The last valid column number, to show that the refusals above come from the names and not from
  // the table.
  EXPECT_TRUE(ExecuteMove(f.engine, 1, "Add_Tableau_10"));
  EXPECT_EQ(f.Column(10), StockTable::Pile({3}));
}

// With two reserves, a full reading of 10 would find no pile. The name still deals, to reserve 1,
// because only the digit 1 is used.
TEST(RowDeal, AReserveNameReadsOneDigit) {
  StockTable f;
  f.Game("Scorpion");
  f.P(gp::ReserveCount, 2);
  f.P(gp::ReserveStockDealModes(1), 1);
  f.Relayout();
  f.Fresh();
  f.Stock() = StockTable::Pile({1, 2});
  f.Redraw();
  EXPECT_TRUE(ExecuteMove(f.engine, 1, "Add_Reserve_10"));
  EXPECT_EQ(f.Reserve(1), StockTable::Pile({2}));
}

TEST(RowDeal, FaceDownColumnsAndTheGridsEmptySlots) {
  StockTable f;
  f.Game("Scorpion");
  f.P(gp::TableauStockDealModes(1), 6);
  // Marks every card face up again, so a card found face down afterwards was turned by the deal.
  f.Fresh();
  f.Stock() = StockTable::Pile({1, 2, 3, 4, 5, 6});
  f.Redraw();
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Add_Tableaus"));
  EXPECT_TRUE(IsCardFaceDown(f.rs.cardTable, 6));
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Add_Tableau_01"));
  // The row took 6 5 4, so 3 is the next card onto column 1. Dealt by the single-column name it
  // stays face up, although the column's mode turned 6 down.
  EXPECT_FALSE(IsCardFaceDown(f.rs.cardTable, 3));
  f.P(gp::TableauFanType, 8);
  f.Fresh();
  f.Stock() = StockTable::Pile({1, 2, 3, 4});
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Add_Tableaus"));
  ASSERT_TRUE(ExecuteMove(f.engine, 1, "Add_Tableau_02"));
  // Four cards dealt, four empty blanks in column 1.
  const PileText& c1 = f.Column(1);
  // Cards are numbered from 1, so a cell of value 0 is an empty slot. The blanks are counted
  // wherever they lie in the column.
  int blanks = 0;
  for (size_t k = 0; k < CellCount(c1); ++k) blanks += CellValue(c1, k) == 0;
  EXPECT_EQ(blanks, 4);
}

TEST(RowDeal, FillAfterTheFirstMoveFillsTheEmptyColumnsOnceWithinThatMove) {
  StockTable f;
  f.Game("Scorpion");
  f.P(gp::FillAfterFirstMove, 1);
  f.Fresh();
  // Fresh leaves this word at 2, the value it also has once the fill is done, so it must go back
  // to 0 for the next move to count as the first.
  f.rs.gameObject.SetWord(mg::OpeningMoveCount, 0);
  f.Column(1) = StockTable::Pile({13});
  f.Column(2) = StockTable::Pile({12});
  f.Stock() = StockTable::Pile({1, 2, 3, 4, 5, 6, 7, 8});
  f.Redraw();
  // No mouse drag precedes the move, so the height of the dragged stack is set by hand to that of
  // a single card.
  f.rs.drag.DragStackHeight = f.rs.pictures.CardHeight;
  ASSERT_TRUE(ExecuteMove(f.engine, 12, "Fila1"));
  // Columns 2 to 7 were empty after the move; each got one card, and no step of their own.
  EXPECT_EQ(f.Column(2), StockTable::Pile({8}));
  EXPECT_EQ(f.Column(7), StockTable::Pile({3}));
  // Six columns took 8 down to 3, which leaves the two lowest cards.
  EXPECT_EQ(f.Stock(), StockTable::Pile({1, 2}));
  EXPECT_EQ(f.Steps(), 1);
  EXPECT_EQ(f.Word(mg::OpeningMoveCount), 2);
  f.Column(3).clear();
  f.rs.drag.DragStackHeight = f.rs.pictures.CardHeight;
  ASSERT_TRUE(ExecuteMove(f.engine, 8, "Fila1"));
  // Moving 8 away empties column 2 again, and column 3 was cleared by hand, yet the stock keeps
  // both cards: the fill happens only once.
  EXPECT_EQ(f.Column(2), "");
  EXPECT_EQ(f.Stock(), StockTable::Pile({1, 2}));
}

}  // namespace
