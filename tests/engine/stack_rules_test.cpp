// Stack rules and the grid queries behind the placement rules.
#include "core/game_object.h"
#include "engine/grid_queries.h"
#include "engine/stack_rules.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// 8 columns and 4 reserves; columns 1-3 hold cards unless a case empties them.
struct StackCase {
  const char* what;
  int rule;
  std::vector<PileSet> piles;
  int card;
  bool targetEmpty;
  bool expect;
};

std::vector<PileSet> Filled(std::vector<PileSet> piles, int emptyColumns, int emptyReserves) {
  // Columns 1..8 and reserves 1..4 hold a card unless left empty (the last ones stay empty).
  for (int n = 2; n <= 8 - emptyColumns; ++n) piles.push_back({"C" + std::to_string(n), {D(n)}});
  for (int n = 1; n <= 4 - emptyReserves; ++n) piles.push_back({"R" + std::to_string(n), {C(n)}});
  return piles;
}

TEST(StackRules, StackSizeLimits) {
  const std::vector<PileSet> three = {{"C1", {S(9), H(8), S(7)}}};
  const std::vector<PileSet> four = {{"C1", {S(10), S(9), H(8), S(7)}}};
  const std::vector<StackCase> cases = {
      {"-5: no empty column, 2 free reserves: 3 cards", -5, Filled(three, 0, 2), S(9), false, true},
      {"-5: no empty column, 2 free reserves: not 4", -5, Filled(four, 0, 2), S(10), false, false},
      {"-5: 1 empty column: 4 cards", -5, Filled(four, 1, 2), S(10), false, true},
      {"-5: 1 empty column: only 3 onto it", -5, Filled(four, 1, 2), S(10), true, false},
      {"-5: 1 empty column: 3 onto it", -5, Filled(three, 1, 2), S(9), true, true},
      {"-6: 2 free reserves, 1 empty column: 3 cards", -6, Filled(three, 1, 2), S(9), false, true},
      {"-6: the same onto the empty column", -6, Filled(three, 1, 2), S(9), true, true},
      {"-6: not 4", -6, Filled(four, 1, 2), S(10), false, false},
      {"-4: no empty column: one card", -4, Filled(three, 0, 2), S(7), false, true},
      {"-4: no empty column: not two", -4, Filled(three, 0, 2), H(8), false, false},
      {"-4: 3 empty columns: three cards", -4, Filled(three, 3, 0), S(9), false, true},
      {"0: not even one card", 0, Filled(three, 0, 0), S(7), false, false},
      {"2: two cards", 2, Filled(three, 0, 0), H(8), false, true},
      {"-1: any number", -1, Filled(four, 0, 0), S(10), false, true},
      {"-12: a King leads", -12, {{"C1", {S(13), H(12), S(11)}}}, S(13), false, true},
      {"-12: a Queen leads", -12, {{"C1", {S(12), H(11), S(10)}}}, S(12), false, false},
      {"-12: a single Queen", -12, {{"C1", {S(12)}}}, S(12), false, true},
      {"-12: a card in no column", -12, {{"WASTE", {S(12)}}}, S(12), false, false},
      {"-13: the whole column", -13, {{"C1", {S(10), S(9), H(8), S(7), H(6)}}}, S(10), false, true},
      {"-13: its top four", -13, {{"C1", {S(10), S(9), H(8), S(7), H(6)}}}, S(9), false, false},
      {"-13: a reserve card", -13, {{"R1", {S(9)}}}, S(9), false, false},
      {"-16: only empty slots below", -16, {{"C1", {0, 0, H(4), H(10)}}}, H(4), false, true},
      {"-16: cards below and above", -16, {{"C1", {H(4), H(10), C(5)}}}, H(10), false, false},
      {"-16: the bottom card", -16, {{"C1", {H(4), H(10), C(5)}}}, H(4), false, true},
      {"-16: the top card", -16, {{"C1", {H(4), H(10), C(5)}}}, C(5), false, true},
      {"-16: only empty slots above", -16, {{"C1", {H(4), H(10), 0}}}, H(10), false, true},
  };
  for (const StackCase& c : cases) {
    RunState s;
    Prepare(s, c.piles, {{gp::TableauCount, 8}, {gp::StackMoveRule, c.rule}});
    EXPECT_EQ(CanMoveStackSize(s, c.card, c.targetEmpty), c.expect) << c.what;
  }
}

TEST(StackRules, LiftedPileTopIsTheStackTop) {
  RunState s;
  Prepare(s, {{"C2", {S(9), H(8), S(7)}}}, {{gp::StackMoveRule, 0}});
  CanMoveStackSize(s, H(8), false);
  EXPECT_EQ(s.gameObject.Word(mg::LiftedPileTop), S(7));
  CanMoveStackSize(s, D(1), false);  // in no pile
  EXPECT_EQ(s.gameObject.Word(mg::LiftedPileTop), 0);
}

TEST(StackRules, ColumnGroups) {
  struct Case {
    const char* what;
    std::vector<PileSet> piles;
    int card;
    bool expect;
  };
  const std::vector<Case> cases = {
      {"index 13, left half: 10-12 empty", {{"C14", {S(5)}}, {"C15", {H(2)}}}, S(5), true},
      {"index 13: index 11 holds a card", {{"C14", {S(5)}}, {"C12", {H(2)}}}, S(5), false},
      {"index 16, right half: 17-19 empty", {{"C17", {S(5)}}, {"C16", {H(2)}}}, S(5), true},
      {"index 16: index 19 holds a card", {{"C17", {S(5)}}, {"C20", {H(2)}}}, S(5), false},
      {"index 16: the next group does not count", {{"C17", {S(5)}}, {"C21", {H(2)}}}, S(5), true},
      {"reserve 7: 8 and 9 empty", {{"R8", {S(5)}}, {"R7", {H(2)}}}, S(5), true},
      {"reserve 7: reserve 9 holds a card", {{"R8", {S(5)}}, {"R10", {H(2)}}}, S(5), false},
      {"reserve 0: always", {{"R1", {S(5)}}, {"R2", {H(2)}}}, S(5), true},
      {"reserve 3: reserve 1 holds a card", {{"R4", {S(5)}}, {"R2", {H(2)}}}, S(5), false},
      {"a foundation card", {{"F1", {S(5)}}, {"C1", {H(2)}}}, S(5), true},
  };
  for (const Case& c : cases) {
    RunState s;
    Prepare(s, c.piles, {{gp::ReserveCount, 10}});
    EXPECT_EQ(IsColumnGroupClear(s, c.card), c.expect) << c.what;
  }
}

TEST(StackRules, MovingSequences) {
  struct Case {
    const char* what;
    int rule;
    std::vector<int> column;
    int card;
    bool expect;
  };
  const int build1 = gp::TableauBuildCodes.first;
  const std::vector<Case> cases = {
      {"10: 8 of spades on 9 of hearts", 10, {H(9), S(8)}, H(9), false},
      {"10: 8 of hearts on 9 of hearts", 10, {H(9), H(8)}, H(9), true},
      {"11: same colour", 11, {H(9), D(8), H(7)}, H(9), true},
      {"11: a black card breaks it", 11, {H(9), D(8), S(7)}, H(9), false},
      {"1: the column's own code (alternating)", 1, {H(9), S(8), D(7)}, H(9), true},
      {"1: two reds in a row", 1, {H(9), S(8), D(7), H(6)}, S(8), false},
      {"1: a single card", 1, {H(9), H(3)}, H(3), true},
      {"0: no check", 0, {H(9), H(3), S(11)}, H(9), true},
  };
  for (const Case& c : cases) {
    RunState s;
    Prepare(s, {{"C1", c.column}},
            {{gp::StackSequenceRule, c.rule}, {build1, 3}, {gp::TableauDirections.first, 0},
             {gp::TableauCornerRules.first, 1}, {gp::TableauBaseCodes.first, -1}, {gp::FoundationBaseCodes.first, 1}});
    EXPECT_EQ(IsValidMovingSequence(s, c.card, 0), c.expect) << c.what;
  }
}

TEST(GridQueries, NeighboursJumpsAndSuits) {
  EXPECT_FALSE(AreGridNeighbours(2, 3, 3));
  EXPECT_TRUE(AreGridNeighbours(1, 4, 3));
  EXPECT_TRUE(AreGridNeighbours(4, 3, 3));
  EXPECT_FALSE(AreGridNeighbours(2, 2, 3));
  EXPECT_FALSE(AreGridNeighbours(2, -1, 3));  // no column
  EXPECT_FALSE(AreGridNeighbours(2, 3, 0));

  RunState s;
  Prepare(s, {{"C2", {H(2)}}}, {{gp::GridWidth, 4}});
  int jumped = 99;
  EXPECT_TRUE(FindNeighbourCard(s, 3, 0, jumped));  // position 2 over 1 to 0
  EXPECT_EQ(jumped, 1);
  EXPECT_FALSE(FindNeighbourCard(s, 4, 1, jumped));  // position 3 to 1 over the empty position 2
  EXPECT_EQ(jumped, -1);
  SetPile(s, {"C3", {H(3)}});
  EXPECT_TRUE(FindNeighbourCard(s, 4, 1, jumped));
  EXPECT_EQ(jumped, 2);
  EXPECT_FALSE(FindNeighbourCard(s, 5, 2, jumped));  // position 4 starts the next row
  EXPECT_EQ(jumped, -1);
  SetPile(s, {"C6", {H(6)}});
  EXPECT_TRUE(FindNeighbourCard(s, 10, 1, jumped));  // position 9 over 5 to 1
  EXPECT_EQ(jumped, 5);

  RunState f;
  Prepare(f, {{"F1", {H(5)}}, {"F2", {S(3)}}}, {});
  EXPECT_FALSE(SuitsAllDistinct(f, 0, 1, 2, 3, H(9), -1));
  EXPECT_TRUE(SuitsAllDistinct(f, 0, 1, 2, 3, H(9), 0));
  EXPECT_TRUE(SuitsAllDistinct(f, 0, 1, 2, 3, kJoker1, -1));
}

}  // namespace
