#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "presentation/card_positions.h"
#include "table_fixture.h"

namespace {

struct FanStepCase {
  int tableauFan, reserveFan, split;
  char letter;
  // FaceUpStepY, FaceDownStepY, FaceUpStepX, FaceDownStepX, RightFanStepUp, GridGapX, GridGapY
  std::vector<int> steps;
};

TEST(FanOffsets, StepsByFanTypeAndCardSize) {
  const std::vector<FanStepCase> cases = {
      {1, 0, 0, 'S', {18, 4, 0, 0, 0, 12, 8}},   {1, 0, 0, 'B', {18, 4, 0, 0, 0, 12, 8}},
      {7, 0, 0, 'M', {14, 4, 0, 0, 0, 8, 6}},    {1, 0, 0, 'L', {3, 3, 0, 0, 0, 4, 3}},
      {12, 0, 0, 'S', {45, 10, 0, 0, 0, 12, 8}}, {12, 0, 0, 'M', {35, 10, 0, 0, 0, 8, 6}},
      {12, 0, 0, 'L', {7, 7, 0, 0, 0, 4, 3}},    {2, 0, 0, 'B', {0, 0, 12, 4, 0, 12, 8}},
      {2, 0, 0, 'M', {0, 0, 10, 4, 0, 8, 6}},    {2, 0, 0, 'L', {0, 0, 3, 3, 0, 4, 3}},
      {11, 0, 1, 'B', {0, 0, 12, 4, 0, 12, 8}},  {3, 2, 0, 'S', {0, 0, 12, 4, 0, 12, 8}},
      {3, 1, 0, 'B', {18, 4, 0, 0, 0, 12, 8}},   {6, 0, 0, 'B', {0, 0, 0, 0, 7, 12, 8}},
      {6, 0, 0, 'M', {0, 0, 0, 0, 5, 8, 6}},     {6, 0, 0, 'L', {0, 0, 0, 0, 3, 4, 3}},
      {1, 0, 0, 'X', {0, 4, 0, 0, 0, 0, 0}},  // a letter of no size leaves the size steps at 0
  };
  for (const FanStepCase& c : cases) {
    TableFixture t;
    t.rs.gameObject.SetWord(mg::FaceUpStepX, 99);  // reset by every call
    t.Param(gp::TableauFanType, c.tableauFan);
    t.Param(gp::ReserveFanType, c.reserveFan);
    t.Param(gp::SplitColumnFans, c.split);
    WriteSetting(t.rs.settings, sb::CardSizeLetter, std::string(1, c.letter));
    SetFanOffsets(t.rs);
    const TMainGame& g = t.rs.gameObject;
    const std::vector<int> got = {g.Word(mg::FaceUpStepY),    g.Word(mg::FaceDownStepY), g.Word(mg::FaceUpStepX),
                                  g.Word(mg::FaceDownStepX),  g.Word(mg::RightFanStepUp), g.Word(mg::GridGapX),
                                  g.Word(mg::GridGapY)};
    EXPECT_EQ(got, c.steps) << "fan " << c.tableauFan << " size " << c.letter;
    EXPECT_EQ(g.Word(mg::RightFanStepDown), g.Word(mg::RightFanStepUp));
    EXPECT_EQ(g.Word(mg::SmallStepY), 3);
    EXPECT_EQ(g.Word(mg::SideBySideGap), 6);
  }
}

TEST(FanOffsets, SplitColumnFans) {
  GameParamsT p;
  p.Set(gp::SplitColumnFans, 1);
  EXPECT_EQ(SplitColumnFanType(p, 0), kFanRight);
  EXPECT_EQ(SplitColumnFanType(p, 6), kFanRight);
  EXPECT_EQ(SplitColumnFanType(p, 7), kFanLeft);
  EXPECT_EQ(SplitColumnFanType(p, 11), kFanLeft);
  EXPECT_EQ(SplitColumnFanType(p, 12), -1);
  EXPECT_EQ(SplitColumnFanType(p, -1), -1);
  p.Set(gp::SplitColumnFans, 2);
  EXPECT_EQ(SplitColumnFanType(p, 0), -1);
  p.Set(gp::SplitColumnFans, 1);
  p.Set(gp::TableauFanType, 11);
  EXPECT_EQ(ColumnFanType(p, 8), kFanLeft);
  p.Set(gp::TableauFanType, 1);
  EXPECT_EQ(ColumnFanType(p, 8), kFanDown);
}

TEST(CardPositions, DownwardFanByFace) {
  TableFixture t;
  t.Fans(kFanDown);
  t.Column(0, 100, 50, {-1, -2, -3, 4, 5});  // three face down, two face up
  const TableView v = t.View();
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, false), 50 + 3 * 4 + 18);
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, true), 50 + 3 * 4 + 2 * 18);
  EXPECT_EQ(PileCardTop(v, "Fila1", 1, false), 50 + 3 * 4);
  EXPECT_EQ(PileCardTop(v, "Fila1", 1, true), 50 + 3 * 4 + 18);
  EXPECT_EQ(PileCardTop(v, "Fila1", 9, false), 50);  // more left out than there are cards
  EXPECT_EQ(PileBottom(v, "Fila1"), 50 + 3 * 4 + 18 + 96);
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 0, true), 100);
  // An empty column, and a name that is no pile.
  t.Column(1, 200, 60);
  EXPECT_EQ(PileCardTop(v, "Fila2", 0, true), 60);
  EXPECT_EQ(PileBottom(v, "Fila2"), 60 + 96);
  EXPECT_EQ(PileCardTop(v, "Fila41", 0, false), 0);
  EXPECT_EQ(PileCardLeft(v, "Nothing", 0, 0, false), 0);
  // The stock group: its position, no cards counted.
  t.StockPile(kDiscardEntry, 300, 20, {7, 8});
  EXPECT_EQ(PileCardTop(v, "Mazzo_Waste", 0, true), 20);
  EXPECT_EQ(PileCardLeft(v, "Mazzo_Waste", 0, 0, true), 300);
}

TEST(CardPositions, ScrollOffsetIsSubtractedFromEveryY) {
  TableFixture t;
  t.Fans(kFanDown);
  t.Column(0, 100, 50, {1});
  t.Foundation(0, 10, 40, {2});
  t.rs.gameObject.SetWord(mg::ScrollOffset, 5);
  const TableView v = t.View();
  EXPECT_EQ(ColumnY(t.rs, 0), 45);
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, false), 45);
  EXPECT_EQ(PileCardTop(v, "Dest1", 0, false), 35);
  EXPECT_EQ(ColumnY(t.rs, 40), kNoTableau);
}

TEST(CardPositions, SquaredTopDownFan) {
  TableFixture t;
  t.Fans(kFanSquaredTopDown);
  t.Column(0, 10, 100, {1});
  const TableView v = t.View();
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, false), 100);
  EXPECT_EQ(PileBottom(v, "Fila1"), 196);
  t.Column(0, 10, 100, {1, 2, 3});
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, false), 118);
  EXPECT_EQ(PileBottom(v, "Fila1"), 214);
}

TEST(CardPositions, WideFanKeepsRoomForBlankSlots) {
  TableFixture t;
  t.Fans(kFanDownWide);
  t.Column(0, 10, 100, {1, 0, 2});
  const TableView v = t.View();
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, false), 100 + 45 + 45);
  EXPECT_EQ(PileBottom(v, "Fila1"), 100 + 90 + 96);
  t.Column(0, 10, 100, {-1, 0, 2});
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, false), 100 + 10 + 45);
}

TEST(CardPositions, HorizontalFans) {
  TableFixture t;
  t.Fans(kFanRight);
  t.Column(0, 100, 10, {-1, 2, 3});
  const TableView v = t.View();
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 0, false), 100 + 4 + 12);
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 0, true), 100 + 4 + 24);
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, true), 10);
  t.Fans(kFanLeft);
  t.Param(gp::SplitColumnFans, 1);
  SetFanOffsets(t.rs);
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 0, false), 100 - 4 - 12);
  t.Fans(kFanSideBySide);
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 0, false), 100 + 2 * 77);
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 1, true), 100 + 2 * 77);
  t.Fans(kFanRightOwnSteps);
  EXPECT_EQ(PileCardLeft(v, "Fila1", 0, 0, true), 100 + 3 * 7);
  // A foundation of the side-by-side fan, a reserve of fan 2; a foundation of fan 6 has no steps.
  t.Fans(kFanRight, kFanSideBySide, kFanRight);
  t.Foundation(0, 500, 10, {4, 5});
  t.Reserve(0, 600, 300, {6, -7, 8});
  EXPECT_EQ(PileCardLeft(v, "Dest1", 0, 0, false), 577);
  EXPECT_EQ(PileCardLeft(v, "Appogg1", 0, 0, false), 600 + 12 + 4);
  t.Fans(kFanRight, kFanRightOwnSteps);
  EXPECT_EQ(PileCardLeft(v, "Dest1", 0, 0, true), 500);
}

TEST(CardPositions, SmallStepReserve) {
  TableFixture t;
  t.Fans(kFanDown, kFanSquared, kFanSmallDown);
  t.Reserve(2, 50, 300, {1, 2, 3, 4});
  const TableView v = t.View();
  EXPECT_EQ(PileCardTop(v, "Appogg3", 0, false), 309);
  EXPECT_EQ(PileBottom(v, "Appogg3"), 309 + 96);
}

// Untidy piles: card 1 never moves, cards 2-13 take entries 1-12, card 14 entry 1 again.
TEST(CardPositions, UntidyColumnsUseTheJitterOfEachPlace) {
  TableFixture t;
  t.Fans(kFanDown);
  WriteSetting(t.rs.settings, sb::UntidyPiles, "Y");
  std::vector<int> cards;
  for (int c = 1; c <= 26; ++c) cards.push_back(c);
  t.Column(2, 100, 10, cards);
  for (int j = 1; j <= 12; ++j) SetPileJitter(t.rs.state, 3, j, j % 2 == 0 ? 2 : -1);
  SetPileJitter(t.rs.state, 3, 5, 1);
  const TableView v = t.View();
  auto cardX = [&](int place) { return PileCardLeft(v, "Fila3", 2, 26 - place, false); };  // place 0-based
  EXPECT_EQ(cardX(0), 100);
  EXPECT_EQ(cardX(1), 99);
  EXPECT_EQ(cardX(5), 101);
  EXPECT_EQ(cardX(12), 102);
  EXPECT_EQ(cardX(13), 99);   // entry 1
  EXPECT_EQ(cardX(14), 102);  // entry 2
  EXPECT_EQ(cardX(24), 100);  // entry 24 mod 12 = 0
  // The whole column: the top card's place (25) is entry 25 mod 12 = 1.
  EXPECT_EQ(PileCardLeft(v, "Fila3", 2, 0, false), 99);
  // Column index 8 takes row 8 mod 6 + 1 = 3 as well.
  t.Column(8, 300, 10, {30, 31});
  EXPECT_EQ(PileCardLeft(v, "Fila9", 8, 0, false), 299);
  WriteSetting(t.rs.settings, sb::UntidyPiles, "N");
  EXPECT_EQ(cardX(5), 100);
}

TEST(CardPositions, SpecialRule49LoneCardIsCovered) {
  TableFixture t;
  t.Fans(kFanDown);
  t.Param(gp::SpecialRule, 49);
  t.Param(gp::TableauBaseCodes(1), 13);
  t.Column(0, 10, 100, {5});
  const TableView v = t.View();
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, true), 100);
  t.Column(0, 10, 100, {13});  // a King on its base: the next card goes below it
  EXPECT_EQ(PileCardTop(v, "Fila1", 0, true), 118);
}

TEST(CardPositions, SnakeGrid) {
  TableFixture t;
  t.Fans(kFanSnakeGrid);
  t.Param(gp::GridCardsPerRow, 5);
  // Cards 1..12, each closing its cell with an empty slot: card k stands in slot k - 1.
  std::vector<int> cells;
  for (int c = 1; c <= 12; ++c) cells.push_back(c), cells.push_back(0);
  t.Column(0, 10, 20, cells);
  const TableView v = t.View();
  int x = 0, y = 0;
  ASSERT_TRUE(FindCardInGridLayout(v, 0, 1, x, y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  ASSERT_TRUE(FindCardInGridLayout(v, 0, 6, x, y));  // slot 5: right end of row 2
  EXPECT_EQ(x, 10 + 4 * 83);
  EXPECT_EQ(y, 20 + 104);
  ASSERT_TRUE(FindCardInGridLayout(v, 0, 10, x, y));  // slot 9: left end of row 2
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 124);
  EXPECT_FALSE(FindCardInGridLayout(v, 0, 40, x, y));
  EXPECT_EQ(x, -1);
  GridSlot s = GridSlotPosition(v, 3 * 11, 0);  // after 11 entries: 5 empty slots, last entry card 6
  EXPECT_EQ(s.entry, 6);
  EXPECT_EQ(s.x, 10 + 4 * 83);
  EXPECT_EQ(GridSlotPosition(v, 0, 0).entry, -1);
  // Cells per row from the screen when the game gives none (also for 0): 1024 ÷ 83 = 12.
  platform::ScreenInfo screen;
  screen.width = 1024;
  platform::SetScreenOverride(&screen);
  for (int perRow : {-1, 0}) {
    t.Param(gp::GridCardsPerRow, perRow);
    ASSERT_TRUE(FindCardInGridLayout(v, 0, 12, x, y));
    EXPECT_EQ(x, 10 + 11 * 83);
    EXPECT_EQ(y, 20);
  }
  platform::SetScreenOverride(nullptr);
}

TEST(CardPositions, RowPerColumnFan) {
  TableFixture t;
  t.Fans(kFanRowPerColumn);
  t.Column(3, 40, 200, {7, 8, 9});
  const TableView v = t.View();
  EXPECT_EQ(RowFanCardX(v, 2, 3), 40 + 2 * 73);
  int x = 0, y = 0;
  ASSERT_TRUE(FindCardInGridLayout(v, 3, 9, x, y));
  EXPECT_EQ(x, 186);
  EXPECT_EQ(y, 200);
  EXPECT_FALSE(FindCardInRowFan(v, 10, 3, x));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(PileCardLeft(v, "Fila4", 3, 0, true), 40 + 3 * 73);
  EXPECT_EQ(PileCardLeft(v, "Fila4", 3, 0, false), 40 + 2 * 73);  // the top card
  EXPECT_EQ(PileCardLeft(v, "Fila4", 3, 1, false), 40 + 73);
  EXPECT_EQ(PileCardTop(v, "Fila4", 0, true), 200);
  const GridSlot s = GridSlotPosition(v, 3, 3);
  EXPECT_EQ(s.entry, 8);
  EXPECT_EQ(GridSlotPosition(v, 9, 3).entry, 0);
}

}  // namespace
