// The drop rules as tables: a foundation, column, reserve or the waste, a dragged card or stack,
// and the answer.
#include <gtest/gtest.h>

#include "engine/drop_rules.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

// Checks the questions of whether a pile or the waste takes a dragged card, with tables of small
// positions and the expected answers. Each row gives piles, parameters, a card and a target, and
// RunDrops builds a new RunState for it, so no row depends on the one before. The target text
// picks the function under test: "WASTE" goes to CanDropOnWaste, any other name to CanDropOnPile.
// Rows fill the fields by position, so a new field belongs at the end with a default value, or the
// existing rows shift.
struct DropCase {
  const char* what;
  std::vector<PileSet> piles;
  Params params;
  int card;
  std::string target;  // "Dest"n, "Fila"n, "Appogg"n or "WASTE"
  bool expect;
  bool stack = false;
  int liftedTop = 0;
  std::vector<int> faceDown = {};
};

// Foundations building up in suit from the Ace, columns down in alternating colours with any card
// into a space, free cells, the waste never a target; then the case's own parameters.
const Params kBase = {{gp::FoundationBaseCodes(1), 1}, {gp::FoundationBuildCodes(1), 0},
                      {gp::FoundationDirections(1), 1}, {gp::FoundationMaxCards, 13},
                      {gp::TableauBaseCodes(1), -1},    {gp::TableauBaseCodes(2), -1},
                      {gp::TableauBuildCodes(1), 3},    {gp::TableauBuildCodes(2), 3},
                      {gp::TableauMaxCards, -1},        {gp::StackMoveRule, -1},
                      {gp::StackSequenceRule, 1},       {gp::WasteBuildCode, 4}};

void RunDrops(const std::vector<DropCase>& cases) {
  for (const DropCase& c : cases) {
    RunState s;
    FillCardTable(s.cardTable);
    Params params = kBase;
    // Appended after the base values because rows repeat parameters that kBase already sets and
    // count on the later entry winning: the full foundation row takes FoundationMaxCards from 13
    // down to 2.
    params.insert(params.end(), c.params.begin(), c.params.end());
    Prepare(s, c.piles, params);
    // The face is kept per card in the card table and not in the pile, so a row names a hidden
    // card twice: once in its pile and once in faceDown.
    for (int card : c.faceDown) SetCardFaceFlag(s.cardTable, card, "0");
    // Neither drop function has an argument for a stack; the height of the drag tells them.
    // Exactly one card height is a single card, anything taller is a stack.
    s.drag.DragStackHeight = c.stack ? s.pictures.CardHeight + 40 : s.pictures.CardHeight;
    // Zero in all rows but the one that drops the 9 of hearts back where it was lifted, so the
    // refusal of the source pile plays no part elsewhere.
    s.gameObject.SetWord(mg::LiftedPileTop, c.liftedTop);
    const bool got = c.target == "WASTE" ? CanDropOnWaste(s, c.card) : CanDropOnPile(s, c.card, c.target);
    // All rows fail on this same line, so the row's text is what tells them apart.
    EXPECT_EQ(got, c.expect) << c.what;
  }
}

// The code 22 rows also set TableauCount, since there the answer depends on the cards lying on the
// columns. The 5 of hearts goes while the 9 of hearts is on a column, is refused when only the 3
// is there, and goes again for the Ace, which counts above it. The code 20 row repeats the full
// foundation of two cards and still takes a third, in another suit.
TEST(DropRules, Foundations) {
  RunDrops({
      {"an Ace onto the empty foundation", {}, {}, H(1), "Dest1", true},
      {"a 2 onto its Ace", {{"F1", {H(1)}}}, {}, H(2), "Dest1", true},
      {"a stack never", {{"F1", {H(1)}}}, {}, H(2), "Dest1", false, true},
      {"a full foundation", {{"F1", {H(1), H(2)}}}, {{gp::FoundationMaxCards, 2}}, H(3), "Dest1", false},
      {"code 10: a Queen onto the empty foundation", {}, {{gp::FoundationBuildCodes(1), 10}}, S(12), "Dest1", true},
      {"code 10: nothing onto a card", {{"F1", {S(12)}}}, {{gp::FoundationBuildCodes(1), 10}}, S(12, 2), "Dest1",
       false},
      {"code 10: not a King", {}, {{gp::FoundationBuildCodes(1), 10}}, S(13), "Dest1", false},
      {"code 22: the 5 goes while the 9 of its suit tops a column", {{"C1", {S(3), H(9)}}},
       {{gp::FoundationBuildCodes(1), 22}, {gp::TableauCount, 4}}, H(5), "Dest1", true},
      {"code 22: not with only a lower heart on a column", {{"C1", {H(3)}}},
       {{gp::FoundationBuildCodes(1), 22}, {gp::TableauCount, 4}}, H(5), "Dest1", false},
      {"code 22: an Ace of the suit counts high", {{"C2", {H(1)}}},
       {{gp::FoundationBuildCodes(1), 22}, {gp::TableauCount, 4}}, H(5), "Dest1", true},
      {"code 22: never an Ace", {{"C1", {H(9)}}}, {{gp::FoundationBuildCodes(1), 22}, {gp::TableauCount, 4}}, H(1),
       "Dest1", false},
      {"code 20 ignores the count limit", {{"F1", {H(1), H(2)}}},
       {{gp::FoundationBuildCodes(1), 20}, {gp::FoundationMaxCards, 2}}, D(3), "Dest1", true},
      {"a foundation outside the game", {}, {{gp::FoundationCount, 1}}, D(1), "Dest2", false},
      {"a name that is no pile", {}, {}, H(1), "Mazzo", false},
  });
}

// Stack rows place the dragged cards on column 2 as well, because the cards above the lifted one
// decide whether it is a sequence: 9 of hearts, 8 of spades alternates and goes onto the 10 of
// spades, while 9 of hearts, 8 of diamonds is red on red and is refused. In the rule -5 row column
// 1 is the target itself, so no other space is left to set a card aside.
TEST(DropRules, Columns) {
  RunDrops({
      {"down in alternating colours", {{"C1", {S(8)}}}, {}, H(7), "Fila1", true},
      {"not the same colour", {{"C1", {S(8)}}}, {}, C(7), "Fila1", false},
      {"any card into the empty column", {}, {}, D(4), "Fila1", true},
      {"a face-down top refuses", {{"C1", {S(8)}}}, {}, H(7), "Fila1", false, false, 0, {S(8)}},
      {"special rule 40: a face-down top takes the drop", {{"C1", {S(8)}}},
       {{gp::SpecialRule, 40}, {gp::TableauBuildCodes(1), 12}}, H(2), "Fila1", true, false, 0, {S(8)}},
      {"a column at its limit", {{"C1", {S(10), H(9), S(8)}}}, {{gp::TableauMaxCards, 3}}, H(7), "Fila1", false},
      {"the limit does not stop the first card", {}, {{gp::TableauMaxCards, 0}}, H(7), "Fila1", true},
      {"code 34: one card down in any suit", {{"C1", {S(8)}}}, {{gp::TableauBuildCodes(1), 34}}, C(7), "Fila1", true},
      {"code 34: no stack onto a card", {{"C1", {S(8)}}, {"C2", {C(7), H(6)}}}, {{gp::TableauBuildCodes(1), 34}},
       C(7), "Fila1", false, true},
      {"code 34: a stack onto the empty column", {{"C2", {C(7), H(6)}}}, {{gp::TableauBuildCodes(1), 34}}, C(7),
       "Fila1", true, true},
      {"a stack that is no sequence", {{"C1", {S(10)}}, {"C2", {H(9), D(8)}}}, {}, H(9), "Fila1", false, true},
      {"a sequence stack", {{"C1", {S(10)}}, {"C2", {H(9), S(8)}}}, {}, H(9), "Fila1", true, true},
      {"not back onto the pile it came from", {{"C1", {S(10), H(9)}}}, {{gp::TableauBuildCodes(1), 12}}, H(9),
       "Fila1", false, false, H(9)},
      {"rule -5: two cards onto the only empty column, no free cell", {{"C2", {H(9), S(8)}}},
       {{gp::StackMoveRule, -5}, {gp::ReserveCount, 0}, {gp::TableauCount, 2}}, H(9), "Fila1", false, true},
  });
}

TEST(DropRules, Reserves) {
  // Puts a rule code on one chosen reserve. The code 8 rows need this: the rule sits on reserve 2
  // while the count is taken on reserve 1, where two cards let the King in and three do not. For
  // codes 81 and 85 the position must contain the dragged card, as the same card is taken from the
  // waste and refused from a column.
  auto code = [](int n, int c) { return Params{{gp::ReserveRuleCodes(n), c}}; };
  RunDrops({
      {"a free cell takes one card", {}, code(1, 0), H(7), "Appogg1", true},
      {"a free cell holds one", {{"R1", {S(2)}}}, code(1, 0), H(7), "Appogg1", false},
      {"no stack into a free cell", {}, code(1, 0), H(7), "Appogg1", false, true},
      {"code 4: nothing", {}, code(1, 4), H(7), "Appogg1", false},
      {"code 8: a King while reserve 1 holds fewer than 3", {{"R1", {S(2), S(3)}}}, code(2, 8), H(13), "Appogg2",
       true},
      {"code 8 counts reserve 1 whichever reserve carries it", {{"R1", {S(2), S(3), S(4)}}}, code(2, 8), H(13),
       "Appogg2", false},
      {"code 8: only Kings", {}, code(2, 8), H(12), "Appogg2", false},
      {"code 12 takes a stack", {{"R1", {S(2)}}}, code(1, 12), H(7), "Appogg1", true, true},
      {"code 85: a waste card", {{"WASTE", {D(6)}}}, code(1, 85), D(6), "Appogg1", true},
      {"code 85: not a column card", {{"C1", {D(6)}}}, code(1, 85), D(6), "Appogg1", false},
      {"code 13: while reserve 1 holds fewer than 5", {{"R1", {S(1), S(2), S(3), S(4)}}}, code(1, 13), H(7),
       "Appogg1", true},
      {"code 13: not the fifth", {{"R1", {S(1), S(2), S(3), S(4), S(5)}}}, code(1, 13), H(7), "Appogg1", false},
      {"code 88: a Jack", {}, code(1, 88), C(11), "Appogg1", true},
      {"code 89: not a Jack", {}, code(1, 89), C(11), "Appogg1", false},
      {"code 90: a King onto the empty reserve only", {{"R1", {S(2)}}}, code(1, 90), C(13), "Appogg1", false},
      {"code 107: the Ace of spades on a heart", {{"R1", {H(5)}}}, code(1, 107), S(1), "Appogg1", true},
      {"code 107: not on a club", {{"R1", {C(5)}}}, code(1, 107), S(1), "Appogg1", false},
      {"code 107: only Aces", {}, code(1, 107), S(2), "Appogg1", false},
      {"code 9: a court card", {}, code(1, 9), D(12), "Appogg1", true},
      {"code 9: no pip card", {}, code(1, 9), D(10), "Appogg1", false},
      {"code 81: not from a column", {{"C1", {D(10)}}}, code(1, 81), D(10), "Appogg1", false},
      {"code 81: from the waste", {{"WASTE", {D(10)}}}, code(1, 81), D(10), "Appogg1", true},
      {"a reserve outside the game", {}, {{gp::ReserveCount, 2}}, D(10), "Appogg3", false},
  });
}

TEST(DropRules, Waste) {
  // Replaces build code 4 of the base parameters, under which the waste takes nothing. Direction 2
  // accepts a neighbour on either side in the same suit: on the 7 of clubs both the 6 and the 8.
  // Ranks wrap, so an Ace goes onto a King.
  const Params waste = {{gp::WasteBuildCode, 0}, {gp::WasteDirection, 2}};
  RunDrops({
      {"the 6 of clubs onto the 7 of clubs", {{"WASTE", {C(7)}}}, waste, C(6), "WASTE", true},
      {"the 8 of clubs too", {{"WASTE", {C(7)}}}, waste, C(8), "WASTE", true},
      {"not the 8 of spades", {{"WASTE", {C(7)}}}, waste, S(8), "WASTE", false},
      {"no stack", {{"WASTE", {C(7)}}}, waste, C(8), "WASTE", false, true},
      {"a King and an Ace are neighbours", {{"WASTE", {C(13)}}}, waste, C(1), "WASTE", true},
      {"nothing onto the empty waste", {}, waste, C(1), "WASTE", false},
      {"another direction takes nothing", {{"WASTE", {C(7)}}}, {{gp::WasteBuildCode, 0}, {gp::WasteDirection, 1}},
       C(8), "WASTE", false},
      {"build code 4: never", {{"WASTE", {C(7)}}}, {{gp::WasteBuildCode, 4}, {gp::WasteDirection, 2}}, C(8), "WASTE",
       false},
  });
}

}  // namespace
