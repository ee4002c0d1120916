// The frame of the placement test: the opening checks, the empty-pile codes, the direction
// family with its wrap and barrier, and the build codes that only add a suit relation.
#include "core/history.h"
#include "rules_fixture.h"
#include "support/fakes.h"

namespace {

using namespace rules_test;

TEST(PlacementFrame, OpeningChecks) {
  const int sfr = gp::StockFirstRule;
  RunCases({
      {.what = "same card as target and mover", .t = H(5), .m = H(5), .build = 12, .expect = false},
      {.what = "rule 1: column card to a foundation while the stock holds cards",
       .piles = {{"STOCK", {S(9)}}, {"C1", {H(6)}}}, .params = {{sfr, 1}}, .t = H(5), .m = H(6), .build = 12,
       .expect = false},
      {.what = "rule 1: the same card onto a column",
       .piles = {{"STOCK", {S(9)}}, {"C1", {H(6)}}}, .params = {{sfr, 1}}, .t = H(5), .m = H(6), .build = 12,
       .foundation = false, .expect = true},
      {.what = "rule 1: the waste alone counts too",
       .piles = {{"WASTE", {S(9)}}, {"C1", {H(6)}}}, .params = {{sfr, 1}}, .t = H(5), .m = H(6), .build = 12,
       .expect = false},
      {.what = "rule 1: stock and waste empty", .piles = {{"C1", {H(6)}}}, .params = {{sfr, 1}}, .t = H(5),
       .m = H(6), .build = 12, .expect = true},
      {.what = "rule 2 refuses a column card everywhere", .piles = {{"STOCK", {S(9)}}, {"C1", {H(6)}}},
       .params = {{sfr, 2}}, .t = H(5), .m = H(6), .build = 12, .foundation = false, .expect = false},
      {.what = "rule 3 as rule 2", .piles = {{"STOCK", {S(9)}}, {"C1", {H(6)}}}, .params = {{sfr, 3}}, .t = H(5),
       .m = H(6), .build = 12, .foundation = false, .expect = false},
      {.what = "rule 2: a waste card is never affected", .piles = {{"STOCK", {S(9)}}, {"WASTE", {H(6)}}},
       .params = {{sfr, 2}}, .t = H(5), .m = H(6), .build = 12, .expect = true},
      {.what = "rule 2: a reserve card is never affected", .piles = {{"STOCK", {S(9)}}, {"R1", {H(6)}}},
       .params = {{sfr, 2}}, .t = H(5), .m = H(6), .build = 12, .expect = true},
  });
}

// Foundations build with the King-Ace wrap unless the base rank forbids it.
TEST(PlacementFrame, FoundationDirections) {
  RunCases({
      {.what = "up: one above", .t = H(5), .m = S(6), .base = 1, .dir = 1, .expect = true},
      {.what = "up: two above", .t = H(5), .m = S(7), .base = 1, .dir = 1, .expect = false},
      {.what = "up: one below", .t = H(5), .m = S(4), .base = 1, .dir = 1, .expect = false},
      {.what = "down: one below", .t = H(5), .m = S(4), .base = 13, .dir = 0, .expect = true},
      {.what = "down: one above", .t = H(5), .m = S(6), .base = 13, .dir = 0, .expect = false},
      {.what = "up, base 5: Ace on King", .t = H(13), .m = S(1), .base = 5, .dir = 1, .expect = true},
      {.what = "up, base 1: never an Ace on a King", .t = H(13), .m = S(1), .base = 1, .dir = 1, .expect = false},
      {.what = "down, base 5: King on Ace", .t = H(1), .m = S(13), .base = 5, .dir = 0, .expect = true},
      {.what = "down, base 13: never a King on an Ace", .t = H(1), .m = S(13), .base = 13, .dir = 0,
       .expect = false},
      {.what = "either way on a King: the Ace", .t = H(13), .m = S(1), .base = 5, .dir = 2, .expect = true},
      {.what = "either way on a King: the Queen", .t = H(13), .m = S(12), .base = 5, .dir = 2, .expect = true},
      {.what = "either way on a 5: 4", .t = H(5), .m = S(4), .base = 1, .dir = 2, .expect = true},
      {.what = "either way on a 5: 6", .t = H(5), .m = S(6), .base = 1, .dir = 2, .expect = true},
      {.what = "direction 5 on a card", .t = H(5), .m = S(6), .base = 1, .dir = 5, .expect = false},
      {.what = "direction 5 on an empty pile: the base code answers", .t = -1, .m = S(1), .base = 1, .dir = 5,
       .expect = true},
      {.what = "a joker target matches no rank", .t = kJoker1, .m = S(6), .base = 1, .dir = 2, .expect = false},
  });
}

// Columns: the barrier rank (FoundationBaseCodes[0]) and the CornerRule.
TEST(PlacementFrame, TableauCornerRules) {
  const int corner1 = gp::TableauCornerRules.first;
  const int dir1 = gp::TableauDirections.first;
  RunCases({
      {.what = "rule 0: nothing on the base rank", .t = H(7), .m = S(6), .baseRank = 7, .dir = 0,
       .foundation = false, .corner = false, .expect = false},
      {.what = "rule 0: one below elsewhere", .t = H(6), .m = S(5), .baseRank = 7, .dir = 0, .foundation = false,
       .corner = false, .expect = true},
      {.what = "rule 0: King on Ace", .t = H(1), .m = S(13), .baseRank = 7, .dir = 0, .foundation = false,
       .corner = false, .expect = true},
      {.what = "rule 0, base 81: an Ace is a barrier too", .t = H(1), .m = S(13), .baseRank = 81, .dir = 0,
       .foundation = false, .corner = false, .expect = false},
      {.what = "rule 0 up: nothing on the base rank", .t = H(7), .m = S(8), .baseRank = 7, .dir = 1,
       .foundation = false, .corner = false, .expect = false},
      {.what = "rule 0 up: Ace on King", .t = H(13), .m = S(1), .baseRank = 7, .dir = 1, .foundation = false,
       .corner = false, .expect = true},
      {.what = "rule 1: 6 on 7", .params = {{corner1, 1}}, .t = H(7), .m = S(6), .baseRank = 7, .dir = 0,
       .foundation = false, .corner = true, .expect = true},
      {.what = "rule 1: King on Ace", .params = {{corner1, 1}}, .t = H(1), .m = S(13), .baseRank = 7, .dir = 0,
       .foundation = false, .corner = true, .expect = true},
      {.what = "rule 2: 6 on 7", .params = {{corner1, 2}}, .t = H(7), .m = S(6), .baseRank = 7, .dir = 0,
       .foundation = false, .corner = true, .expect = true},
      {.what = "rule 2: no King on an Ace", .params = {{corner1, 2}}, .t = H(1), .m = S(13), .baseRank = 7,
       .dir = 0, .foundation = false, .corner = true, .expect = false},
      {.what = "rule 2, column down: Queen on King", .params = {{corner1, 2}, {dir1, 0}}, .t = H(13), .m = S(12),
       .baseRank = 7, .dir = 0, .foundation = false, .corner = true, .expect = true},
      {.what = "rule 2, column up: 2 on Ace", .params = {{corner1, 2}, {dir1, 1}}, .t = H(1), .m = S(2),
       .baseRank = 7, .dir = 1, .foundation = false, .corner = true, .expect = true},
      {.what = "rule 2, column up: no Ace on a King", .params = {{corner1, 2}, {dir1, 1}}, .t = H(13), .m = S(1),
       .baseRank = 7, .dir = 1, .foundation = false, .corner = true, .expect = false},
  });
  RunState s;
  Prepare(s, {}, {{corner1 + 3, 2}, {dir1 + 3, 0}});
  EXPECT_TRUE(CheckCornerRuleEnds(s, H(13), S(12), 3));
  EXPECT_FALSE(CheckCornerRuleEnds(s, H(13), S(12), 2));  // no CornerRule 2 there
  EXPECT_FALSE(CheckCornerRuleEnds(s, H(13), S(12), 40));  // outside the columns
}

// Empty piles by PileBaseCode, with the deal's marker 0 and the drop's -1.
TEST(PlacementFrame, EmptyPileBaseCodes) {
  const int fb = gp::FoundationBaseCodes.first;
  RunCases({
      {.what = "rank 5 takes a 5", .t = -1, .m = S(5), .base = 5, .baseRank = 5, .expect = true},
      {.what = "rank 5 refuses a 6", .t = -1, .m = S(6), .base = 5, .baseRank = 5, .expect = false},
      {.what = "rank 5 at deal time", .t = 0, .m = S(5), .base = 5, .baseRank = 5, .expect = true},
      {.what = "base rank -1 admits any card", .t = 0, .m = S(6), .base = 5, .baseRank = -1, .expect = true},
      {.what = "-1: any card", .t = -1, .m = D(9), .base = -1, .baseRank = 5, .expect = true},
      {.what = "0 takes nothing", .t = -1, .m = D(9), .base = 0, .baseRank = 5, .expect = false},
      {.what = "R never", .t = -1, .m = S(13), .base = 82, .expect = false},
      {.what = "S never", .t = -1, .m = S(13), .base = 83, .expect = false},
      {.what = "Q: an Ace", .t = -1, .m = S(1), .base = 81, .expect = true},
      {.what = "Q: not a 2", .t = -1, .m = S(2), .base = 81, .expect = false},
      {.what = "Z: a 2", .t = 0, .m = S(2), .base = 90, .expect = true},
      {.what = "V: a single card", .t = -1, .m = S(4), .base = 86, .expect = true},
      {.what = "W: not from a column", .piles = {{"C2", {S(4)}}}, .t = -1, .m = S(4), .base = 87, .expect = false},
      {.what = "W: not from a reserve", .piles = {{"R2", {S(4)}}}, .t = -1, .m = S(4), .base = 87,
       .expect = false},
      {.what = "W: not from a foundation", .piles = {{"F3", {S(4)}}}, .t = -1, .m = S(4), .base = 87,
       .expect = false},
      {.what = "W: from the waste", .piles = {{"WASTE", {S(4)}}}, .t = -1, .m = S(4), .base = 87, .expect = true},
      {.what = "W: from the stock", .piles = {{"STOCK", {S(4)}}}, .t = -1, .m = S(4), .base = 87, .expect = true},
      {.what = "W: from nowhere", .t = -1, .m = S(4), .base = 87, .expect = true},
      {.what = "X: not from a column", .piles = {{"C2", {S(4)}}}, .t = -1, .m = S(4), .base = 88, .expect = false},
      {.what = "X: from a reserve", .piles = {{"R2", {S(4)}}}, .t = -1, .m = S(4), .base = 88, .expect = true},
      {.what = "\\ with nothing started: any card", .t = -1, .m = S(4), .base = 92, .expect = true},
      {.what = "\\ after a 5 started a foundation: a 5", .piles = {{"F2", {D(5), D(6)}}}, .t = -1, .m = S(5),
       .base = 92, .expect = true},
      {.what = "\\ after a 5 started a foundation: not a 4", .piles = {{"F2", {D(5), D(6)}}}, .t = -1, .m = S(4),
       .base = 92, .expect = false},
      {.what = "] with nothing started: from a reserve", .piles = {{"R1", {S(4)}}}, .t = -1, .m = S(4), .base = 93,
       .expect = true},
      {.what = "] with nothing started: not from a column", .piles = {{"C1", {S(4)}}}, .t = -1, .m = S(4),
       .base = 93, .expect = false},
      {.what = "] after a 5: a 5 from a column", .piles = {{"F4", {D(5)}}, {"C1", {S(5)}}}, .t = -1, .m = S(5),
       .base = 93, .expect = true},
      {.what = "] after a 5: no 6", .piles = {{"F4", {D(5)}}, {"R1", {S(6)}}}, .t = -1, .m = S(6), .base = 93,
       .expect = false},
      {.what = "` : not from a column", .piles = {{"C1", {S(6)}}}, .t = -1, .m = S(6), .base = 96,
       .expect = false},
      {.what = "` : from a reserve while one holds cards", .piles = {{"R2", {S(6)}}}, .t = -1, .m = S(6),
       .base = 96, .expect = true},
      {.what = "` : not from the waste while a reserve holds cards", .piles = {{"R2", {S(8)}}, {"WASTE", {S(6)}}},
       .t = -1, .m = S(6), .base = 96, .expect = false},
      {.what = "` : from the waste with the reserves empty", .piles = {{"WASTE", {S(6)}}}, .t = -1, .m = S(6),
       .base = 96, .expect = true},
      {.what = "` : not from the stock", .piles = {{"STOCK", {S(6)}}}, .t = -1, .m = S(6), .base = 96,
       .expect = false},
      // The deal and the drop differ only by the base rank they pass.
      {.what = "deal onto foundation 4 of base 1 with foundation 1 on -1", .params = {{fb, -1}, {fb + 3, 1}},
       .t = 0, .m = S(7), .base = 1, .baseRank = -1, .index = 3, .expect = true},
      {.what = "drop there: not a 7", .params = {{fb, -1}, {fb + 3, 1}}, .t = -1, .m = S(7), .base = 1,
       .baseRank = 1, .index = 3, .expect = false},
      {.what = "drop there: an Ace", .params = {{fb, -1}, {fb + 3, 1}}, .t = -1, .m = S(1), .base = 1,
       .baseRank = 1, .index = 3, .expect = true},
  });

  RunState s;
  Prepare(s, {}, {});
  s.drag.DragStackHeight = s.pictures.CardHeight + 20;  // a stack of two
  EXPECT_FALSE(CanPlaceCard(s, -1, int16_t(S(4)), 86, -1, 1, 2, true, true, 0, true));
}

TEST(PlacementFrame, FoundationStartRules) {
  testing_support::RecordingDialogs dialogs;
  const int fb = gp::FoundationBaseCodes.first;
  Params q8 = {{gp::FoundationCount, 8}};
  for (int k = 0; k < 8; ++k) q8.push_back({fb + k, 81});
  Params t4 = {{gp::FoundationCount, 4}};
  for (int k = 0; k < 4; ++k) t4.push_back({fb + k, 84});
  RunCases({
      {.what = "Q: four red Aces started, a red Ace", .piles = {{"F1", {H(1)}}, {"F2", {D(1)}}, {"F3", {H(1, 2)}},
                                                             {"F4", {D(1, 2)}}},
       .params = q8, .t = -1, .m = H(1), .base = 81, .index = 4, .expect = false},
      {.what = "Q: four red Aces started, a black Ace", .piles = {{"F1", {H(1)}}, {"F2", {D(1)}}, {"F3", {H(1, 2)}},
                                                               {"F4", {D(1, 2)}}},
       .params = q8, .t = -1, .m = S(1), .base = 81, .index = 4, .expect = true},
      {.what = "Q: three red Aces started, a red Ace", .piles = {{"F1", {H(1)}}, {"F2", {D(1)}}, {"F3", {H(1, 2)}}},
       .params = q8, .t = -1, .m = D(1, 2), .base = 81, .index = 4, .expect = true},
      {.what = "T: the other King of hearts", .piles = {{"F1", {H(13)}}}, .params = t4, .t = -1, .m = H(13, 2),
       .base = 84, .index = 1, .expect = false},
      {.what = "T: a King of spades", .piles = {{"F1", {H(13)}}}, .params = t4, .t = -1, .m = S(13), .base = 84,
       .index = 1, .expect = true},
      {.what = "T: not a Queen", .params = t4, .t = -1, .m = S(12), .base = 84, .index = 1, .expect = false},
  });
  EXPECT_TRUE(dialogs.boxes.empty());

  // A joker whose suit is counted shows the box and counts no suit.
  RunState s;
  Prepare(s, {{"F1", {kJoker1}}}, {{gp::FoundationCount, 4}, {fb, 90}, {fb + 1, 90}, {fb + 2, 90}, {fb + 3, 90}});
  EXPECT_TRUE(CanStartFoundation(s, 90, S(2)));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Error suit - 1");
}

// The build codes that only add a suit relation or a fixed answer before the common test.
TEST(PlacementFrame, SimpleBuildCodes) {
  const int fb = gp::FoundationBaseCodes.first;
  RunCases({
      {.what = "0: same suit", .t = H(5), .m = H(6), .build = 0, .expect = true},
      {.what = "0: other suit", .t = H(5), .m = D(6), .build = 0, .expect = false},
      {.what = "1: same colour", .t = H(5), .m = D(6), .build = 1, .expect = true},
      {.what = "1: other colour", .t = H(5), .m = S(6), .build = 1, .expect = false},
      {.what = "3: alternating", .t = H(5), .m = S(6), .build = 3, .expect = true},
      {.what = "3: same colour", .t = H(5), .m = D(6), .build = 3, .expect = false},
      {.what = "negative: no relation", .t = H(5), .m = S(6), .build = -3, .expect = true},
      {.what = "4: never, not even empty", .t = -1, .m = S(6), .build = 4, .expect = false},
      {.what = "5: never", .t = H(5), .m = H(6), .build = 5, .expect = false},
      {.what = "6: a card target refuses", .t = H(5), .m = H(6), .build = 6, .expect = false},
      {.what = "6: an empty pile by its base", .t = -1, .m = H(6), .base = -1, .build = 6, .expect = true},
      {.what = "7 at deal time: common test", .t = H(5), .m = S(6), .build = 7, .drag = false, .expect = true},
      {.what = "7 drop on a card", .t = H(5), .m = S(6), .build = 7, .expect = false},
      {.what = "7 drop on an empty pile, stock empty", .t = -1, .m = S(6), .build = 7, .expect = true},
      {.what = "7 drop on an empty pile, stock holds cards", .piles = {{"STOCK", {C(2)}}}, .t = -1, .m = S(6),
       .build = 7, .expect = false},
      {.what = "11: no Queen on a King", .t = H(13), .m = H(12), .base = 1, .dir = 0, .build = 11, .expect = false},
      {.what = "11: no Queen on a Jack", .t = H(11), .m = H(12), .base = 1, .dir = 1, .build = 11, .expect = false},
      {.what = "11: Jack on Queen in suit", .t = H(12), .m = H(11), .dir = 0, .build = 11, .expect = true},
      {.what = "11: other suit", .t = H(12), .m = S(11), .dir = 0, .build = 11, .expect = false},
      {.what = "12: always", .t = H(12), .m = S(3), .dir = 0, .build = 12, .expect = true},
      {.what = "21: not the target's suit", .t = H(5), .m = H(4), .dir = 0, .build = 21, .expect = false},
      {.what = "21: another suit", .t = H(5), .m = S(4), .dir = 0, .build = 21, .expect = true},
      {.what = "21: empty by the base", .t = -1, .m = S(4), .base = 4, .dir = 0, .build = 21, .expect = true},
      {.what = "24: empty counts as hearts: a heart", .t = -1, .m = H(9), .base = -1, .build = 24,
       .foundation = false, .expect = true},
      {.what = "24: empty counts as hearts: a spade", .t = -1, .m = S(9), .base = -1, .build = 24,
       .foundation = false, .expect = false},
      {.what = "24: no Queen on a King", .t = H(13), .m = H(12), .dir = 2, .build = 24, .expect = false},
      {.what = "24: no King on a Queen", .t = H(12), .m = H(13), .dir = 2, .build = 24, .expect = false},
      {.what = "24: in suit", .t = H(7), .m = H(6), .dir = 2, .build = 24, .expect = true},
      {.what = "27: not from a foundation", .piles = {{"F3", {S(6)}}}, .t = H(5), .m = S(6), .build = 27,
       .expect = false},
      {.what = "27: from a column, alternating", .piles = {{"C3", {S(6)}}}, .t = H(5), .m = S(6), .build = 27,
       .expect = true},
      {.what = "27: from a column, same colour", .piles = {{"C3", {D(6)}}}, .t = H(5), .m = D(6), .build = 27,
       .expect = false},
      {.what = "82: the stock holds cards", .piles = {{"STOCK", {C(2)}}, {"F1", {H(5)}}}, .t = H(5), .m = H(6),
       .build = 82, .expect = false},
      {.what = "82: in suit", .piles = {{"F1", {H(5)}}}, .t = H(5), .m = H(6), .build = 82, .expect = true},
      {.what = "82: other suit", .piles = {{"F1", {H(5)}}}, .t = H(5), .m = S(6), .build = 82, .expect = false},
      {.what = "82: empty, suit new in the group", .piles = {{"F1", {H(1)}}}, .t = -1, .m = S(1), .base = 1,
       .build = 82, .index = 2, .expect = true},
      {.what = "82: empty, suit repeated in the group", .piles = {{"F1", {H(1)}}}, .t = -1, .m = H(1, 2), .base = 1,
       .build = 82, .index = 2, .expect = false},
      {.what = "82: empty, the other group", .piles = {{"F1", {H(1)}}}, .t = -1, .m = H(1, 2), .base = 1,
       .build = 82, .index = 5, .expect = true},
      {.what = "96: empty, suit repeated in the group", .piles = {{"F6", {S(1)}}}, .params = {{fb + 4, 1}},
       .t = -1, .m = S(1, 2), .base = 1, .build = 96, .index = 4, .expect = false},
      {.what = "96: empty, suit new", .piles = {{"F6", {S(1)}}}, .t = -1, .m = D(1, 2), .base = 1, .build = 96,
       .index = 4, .expect = true},
      {.what = "96: on a card, same suit", .piles = {{"F5", {D(1)}}}, .t = D(1), .m = D(2), .base = 1, .build = 96,
       .index = 4, .expect = true},
      {.what = "96: on a card, other suit", .piles = {{"F5", {D(1)}}}, .t = D(1), .m = S(2), .base = 1,
       .build = 96, .index = 4, .expect = false},
  });
  // Codes without a rule of their own: the common test without a suit relation.
  for (int code : {8, 9, 10, 13, 22, 57, 58, 59, 62, 69, 74, 84, 85, 88, 89, 90, 103, 107, 122, 500}) {
    RunState s;
    Prepare(s, {}, {});
    EXPECT_TRUE(CanPlaceCard(s, int16_t(H(5)), int16_t(S(6)), 1, -1, 1, int16_t(code), true, true, 0, true)) << code;
    EXPECT_FALSE(CanPlaceCard(s, int16_t(H(5)), int16_t(S(7)), 1, -1, 1, int16_t(code), true, true, 0, true))
        << code;
  }
}

// Every code, pile index and card of 16 bits on a crowded table and on tables whose counts lie
// outside their arrays: the rules read only piles that exist and change nothing.
TEST(PlacementFrame, AnySixteenBitArgumentsOnlyRead) {
  testing_support::RecordingDialogs dialogs;  // a joker under some start rules shows a box
  const int indexes[] = {-32768, -1, 0, 7, 8, 15, 16, 39, 40, 32767};
  const int targets[] = {-32768, -1, 0, 1, 13, 52, 104, 105, 109, 32767};
  const int movers[] = {1, 13, 40, 65, 104, 105, 0, 200};
  const int counts[] = {-1, 16, 32767};
  const int widths[] = {-5, 0, 32767};
  for (int round = 0; round < 3; ++round) {
    RunState s;
    Prepare(s, {}, {});
    const int count = counts[round];
    for (int idx : {gp::FoundationCount, gp::TableauCount, gp::ReserveCount}) s.gameParams.Set(idx, int16_t(count));
    s.gameParams.Set(gp::GridWidth, int16_t(widths[round]));
    s.gameParams.Set(gp::StockFirstRule, int16_t(round % 4));
    for (int k = 0; k < 16; ++k) s.gameParams.Set(gp::FoundationBaseCodes.first + k, int16_t(round == 1 ? -2 : 81));
    // Every mover lies somewhere (some in several places); piles of one card and of many.
    int next = 0;
    auto deal = [&](PileText& pile, int cards) {
      for (int n = 0; n < cards; ++n) pile += IntToZeroPadded(1 + (next++ * 37 + round) % 108, 3);
    };
    for (size_t k = 0; k < s.piles.foundationPiles.size(); ++k) deal(s.piles.foundationPiles[k], int(k % 3) * 7);
    for (size_t k = 0; k < s.piles.tableauPiles.size(); ++k) deal(s.piles.tableauPiles[k], int(k % 4));
    for (size_t k = 0; k < s.piles.reservePiles.size(); ++k) deal(s.piles.reservePiles[k], int(k % 2));
    deal(s.piles.stockGroup[0], round);
    deal(s.piles.stockGroup[1], 1);
    PileList before;
    BuildPilesSnapshot(s.piles, s.cardTable, before);
    for (int code = -2; code <= 125; ++code)
      for (int i : indexes)
        for (int t : targets)
          for (int m : movers) {
            const bool foundation = (code + t) % 2 == 0;
            CanPlaceCard(s, int16_t(t), int16_t(m), int16_t(code % 3 == 0 ? 92 : -1), int16_t(round - 1),
                         int16_t(code % 4), int16_t(code), foundation, t % 3 == 0, int16_t(i), m % 2 == 0);
          }
    PileList after;
    BuildPilesSnapshot(s.piles, s.cardTable, after);
    EXPECT_EQ(after, before) << "table " << round;
  }
}

}  // namespace
