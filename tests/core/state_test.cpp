#include <gtest/gtest.h>

#include "core/run_state.h"
#include "platform/random.h"
#include "support/fakes.h"

namespace {

TEST(StateRegisters, ReadAndWriteByIndex) {
  StateRegisters s;
  for (int i = 0; i < kStateFlagCount; ++i) EXPECT_EQ(GetStateFlag(s, i), 0);
  SetStateFlag(s, GameRunningFlag, 1);
  SetStateFlag(s, StopAutoPlayFlag, 1);
  SetStateFlag(s, StopAutoPlayFlag, 0);
  EXPECT_EQ(GetStateFlag(s, GameRunningFlag), 1);
  EXPECT_EQ(GetStateFlag(s, StopAutoPlayFlag), 0);
  SetStateValue(s, SpecialRuleCounter, 3);
  EXPECT_EQ(GetStateValue(s, SpecialRuleCounter), 3);
  // Indexes outside the registers write nothing and read 0.
  const StateRegisters before = s;
  for (int bad : {-1, 10, 99}) {
    SetStateFlag(s, bad, 1);
    SetStateTime(s, bad, 5);
    SetStateValue(s, bad, 5);
    EXPECT_EQ(GetStateFlag(s, bad), 0);
    EXPECT_EQ(GetStateTime(s, bad), 0);
    EXPECT_EQ(GetStateValue(s, bad), 0);
  }
  EXPECT_EQ(s.StateFlags, before.StateFlags);
  EXPECT_EQ(s.StateTimes, before.StateTimes);
  EXPECT_EQ(s.StateValues, before.StateValues);
  EXPECT_EQ(GetResLibHandle(s), nullptr);
}

TEST(StateRegisters, GameClockRunsAcrossMidnight) {
  testing_support::VirtualClock clock;  // noon of a fixed day
  StateRegisters s;
  StartGameClock(s);
  clock.Advance(13LL * 3600 * 1000 + 61 * 1000);  // to 01:01:01 of the next day
  EXPECT_EQ(GameClockElapsedMs(s), 13LL * 3600 * 1000 + 61 * 1000);
}

TEST(PileJitter, RowsOutsideTheTable) {
  StateRegisters s;
  SetPileJitter(s, 1, 5, 2);
  EXPECT_EQ(GetPileJitter(s, 1, 5, 9), 2);
  struct Case {
    int row, index;
  };
  for (const Case& c : {Case{0, 1}, Case{8, 1}, Case{-1, 0}, Case{1, 14}, Case{1, -1}}) {
    SetPileJitter(s, c.row, c.index, 1);
    EXPECT_EQ(GetPileJitter(s, c.row, c.index, -7), -7) << c.row << "/" << c.index;
  }
  const auto before = s.PileJitter;
  MakePileJitter(s, 8);
  EXPECT_EQ(s.PileJitter, before);
}

TEST(PileJitter, DrawnRowsKeepTheirBounds) {
  bool anyNonZero = false;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    platform::SeedRandom(seed);
    StateRegisters s;
    MakeAllPileJitter(s);
    for (int row = 1; row <= kPileJitterRows; ++row) {
      EXPECT_EQ(GetPileJitter(s, row, 0, 9), 0);
      EXPECT_EQ(GetPileJitter(s, row, 13, 9), 0);
      int sum = 0;
      for (int i = 1; i <= 12; ++i) {
        int e = GetPileJitter(s, row, i, 9);
        ASSERT_GE(e, -1) << seed;
        ASSERT_LE(e, 2) << seed;
        sum += e;
        ASSERT_GE(sum, -2) << seed << " row " << row << " entry " << i;
        ASSERT_LE(sum, 2) << seed << " row " << row << " entry " << i;
        anyNonZero = anyNonZero || e != 0;
      }
    }
  }
  EXPECT_TRUE(anyNonZero);
}

TEST(PileJitter, SameSeedSameTable) {
  platform::SeedRandom(42);
  StateRegisters a, b;
  MakeAllPileJitter(a);
  platform::SeedRandom(42);
  MakeAllPileJitter(b);
  EXPECT_EQ(a.PileJitter, b.PileJitter);
  MakePileJitter(b, 3);  // a new draw of one row leaves the others
  for (int row : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(a.PileJitter[size_t(row - 1)], b.PileJitter[size_t(row - 1)]);
}

TEST(GameObject, WordsStartAtZeroAndStayInRange) {
  TMainGame g;
  for (int n = 0; n < kGameWordCount; ++n) EXPECT_EQ(g.Word(n), 0);
  g.SetWord(mg::DraggedCard, 108);
  g.SetWord(mg::JokerIndicatorState, -1);
  g.SetWord(185, 40000);   // saturated, not wrapped
  g.SetWord(184, -40000);
  EXPECT_EQ(g.Word(mg::DraggedCard), 108);
  EXPECT_EQ(g.Word(mg::JokerIndicatorState), -1);
  EXPECT_EQ(g.Word(185), 32767);
  EXPECT_EQ(g.Word(184), -32768);
  g.SetWord(186, 5);
  g.SetWord(-1, 5);
  EXPECT_EQ(g.Word(186), 0);
  EXPECT_EQ(g.Word(-1), 0);
}

TEST(GameObject, CoordinateAccessors) {
  // Which word each accessor uses: other code reads these words by number.
  struct Case {
    void (TMainGame::*setX)(int, int);
    void (TMainGame::*setY)(int, int);
    int (TMainGame::*getX)(int) const;
    int (TMainGame::*getY)(int) const;
    int index;
    int xWord, yWord;
  };
  const Case cases[] = {
      {&TMainGame::SetFoundationX, &TMainGame::SetFoundationY, &TMainGame::GetFoundationX,
       &TMainGame::GetFoundationY, 0, 0, 17},
      {&TMainGame::SetFoundationX, &TMainGame::SetFoundationY, &TMainGame::GetFoundationX,
       &TMainGame::GetFoundationY, 15, 15, 32},
      {&TMainGame::SetReserveX, &TMainGame::SetReserveY, &TMainGame::GetReserveX, &TMainGame::GetReserveY, 0,
       34, 45},
      {&TMainGame::SetReserveX, &TMainGame::SetReserveY, &TMainGame::GetReserveX, &TMainGame::GetReserveY, 9,
       43, 54},
      {&TMainGame::SetStockPileX, &TMainGame::SetStockPileY, &TMainGame::GetStockPileX,
       &TMainGame::GetStockPileY, 0, 56, 60},
      {&TMainGame::SetStockPileX, &TMainGame::SetStockPileY, &TMainGame::GetStockPileX,
       &TMainGame::GetStockPileY, 2, 58, 62},
  };
  for (const Case& c : cases) {
    TMainGame g;
    (g.*c.setX)(c.index, 120);
    (g.*c.setY)(c.index, 300);
    EXPECT_EQ(g.Word(c.xWord), 120);
    EXPECT_EQ(g.Word(c.yWord), 300);
    EXPECT_EQ((g.*c.getX)(c.index), 120);
    EXPECT_EQ((g.*c.getY)(c.index), 300);  // ScrollOffset 0: the stored y
    g.SetWord(mg::ScrollOffset, 40);
    EXPECT_EQ((g.*c.getX)(c.index), 120);
    EXPECT_EQ((g.*c.getY)(c.index), 260);
  }
}

TEST(GameObject, IndexOutsideItsGroup) {
  TMainGame g;
  g.SetFoundationX(16, 5);  // would be word 16, a spare word between the groups
  g.SetReserveY(10, 5);
  g.SetStockPileX(3, 5);
  g.SetStockPileY(-1, 5);
  for (int n = 0; n < kGameWordCount; ++n) EXPECT_EQ(g.Word(n), 0) << n;
  EXPECT_EQ(g.GetFoundationX(16), kNoFoundation);
  EXPECT_EQ(g.GetFoundationY(-1), kNoFoundation);
  EXPECT_EQ(g.GetReserveX(10), kNoReserve);
  EXPECT_EQ(g.GetStockPileY(3), kNoStockPile);
}

}  // namespace
