// The move executor on small hand-made tables over a real layout: the placing targets, the
// opening-move rule, the common end and the history of a move.
#include <gtest/gtest.h>

#include "engine/move_executor.h"
#include "presentation/drag_sprite.h"
#include "play_fixture.h"
#include "rules_fixture.h"

namespace {

using namespace play_testing;

struct Table : PlayFixture {
  // Klondike's rules and layout (four foundations, seven columns, stock and waste), with piles.
  explicit Table(const std::vector<rules_test::PileSet>& piles, const std::string& game = "Klondike") {
    LoadGame(game);
    for (const rules_test::PileSet& p : piles) rules_test::SetPile(rs, p);
    Redraw();
  }
  bool Move(int card, const std::string& target) { return ExecuteMove(engine, card, target); }
  const PileText& Column(int n) const { return rs.piles.tableauPiles[size_t(n - 1)]; }
  const PileText& Foundation(int n) const { return rs.piles.foundationPiles[size_t(n - 1)]; }
  int Opening() const { return rs.gameObject.Word(mg::OpeningMoveCount); }
  size_t UndoSteps() const { return rs.piles.undoSnapshots[0].size() / kStockGroupSize; }
  void SetParam(int index, int value) { rs.gameParams.Set(index, int16_t(value)); }
};

TEST(MoveExecutor, OpeningMoveRuleLetsOnlyAColumnCardToAFoundationGoFirst) {
  Table t({{"C1", {S(5), H(1)}}, {"C2", {S(2)}}, {"STOCK", {D(9)}}});
  t.SetParam(gp::FirstMoveToFoundation, 1);
  EXPECT_FALSE(t.Move(H(1), "Fila2")) << "a column move is refused before the first move";
  EXPECT_EQ(t.Opening(), 0) << "and the refusal runs no common end";
  EXPECT_EQ(t.UndoSteps(), 0u);
  EXPECT_FALSE(t.Move(D(9), "Dest1")) << "a card from outside the columns is refused";
  EXPECT_FALSE(t.Move(0, "Mazzo")) << "so is a stock press";
  EXPECT_EQ(t.Opening(), 0);
  EXPECT_TRUE(t.Move(H(1), "Dest1"));
  EXPECT_EQ(t.Opening(), 1);
  EXPECT_TRUE(t.Move(S(5), "Fila2")) << "after the first move everything is allowed";
  EXPECT_EQ(t.Opening(), 2);
  EXPECT_TRUE(t.Move(D(9), "Dest2"));
  EXPECT_EQ(t.Opening(), 2) << "the count stops at 2";
}

TEST(MoveExecutor, CanFillTableausKeepsOnlyFoundationCandidates) {
  Table t({{"C1", {H(1)}}, {"WASTE", {D(2)}}});
  t.SetParam(gp::FirstMoveToFoundation, 1);
  std::array<int, 4> kinds{kPileKindTableau, kPileKindFoundation, kPileKindReserve, kPileKindWaste};
  EXPECT_TRUE(CanFillTableaus(t.rs, H(1), "", kinds));
  EXPECT_EQ(kinds, (std::array<int, 4>{-1, kPileKindFoundation, -1, -1}));
  EXPECT_FALSE(CanFillTableaus(t.rs, D(2), "", kinds)) << "a waste card";
  EXPECT_FALSE(CanFillTableaus(t.rs, H(1), "Appogg1", kinds));
  t.rs.gameObject.SetWord(mg::OpeningMoveCount, 1);
  kinds = {kPileKindTableau, 0, 0, 0};
  EXPECT_TRUE(CanFillTableaus(t.rs, D(2), "Fila1", kinds));
  EXPECT_EQ(kinds[0], kPileKindTableau) << "after the first move nothing is changed";
}

TEST(MoveExecutor, FoundationNumbersWithAndWithoutLeadingZeroAndTheAutoplaySound) {
  Table t({{"C1", {H(2), H(1)}}, {"C2", {D(1)}}, {"C3", {S(1)}}});
  EXPECT_TRUE(t.Move(H(1), "Dest03"));
  EXPECT_EQ(t.Foundation(3), PileOf({H(1)}));
  EXPECT_TRUE(t.Move(H(2), "Dest3"));
  EXPECT_EQ(t.Foundation(3), PileOf({H(1), H(2)}));
  t.sound.events.clear();
  EXPECT_TRUE(t.Move(D(1), "Dest_Autoplay2"));
  EXPECT_EQ(t.Foundation(2), PileOf({D(1)}));
  EXPECT_EQ(t.SoundNames(), std::vector<std::string>{"Autoplay"});
  t.sound.events.clear();
  EXPECT_TRUE(t.Move(S(1), "Dest_Autoplay04"));
  EXPECT_EQ(t.Foundation(4), PileOf({S(1)}));
  EXPECT_TRUE(t.Column(1).empty());
}

TEST(MoveExecutor, TargetsOutsideTheGamesPilesAreRefusedAndChangeNothing) {
  for (const char* target : {"Dest5", "Dest0", "Dest17", "Fila8", "Fila41", "Fila00", "Appogg1", "Dest_Autoplay9",
                             "Destxx"}) {
    Table t({{"C1", {H(1)}}});
    EXPECT_FALSE(t.Move(H(1), target)) << target;
    EXPECT_EQ(t.Column(1), PileOf({H(1)})) << target;
    EXPECT_EQ(t.Opening(), 0) << target;
    EXPECT_EQ(t.UndoSteps(), 0u) << target;
  }
}

TEST(MoveExecutor, APlacingTargetWithoutACardIsRefused) {
  for (const char* target : {"Dest1", "Fila2", "Waste", "Stock02"}) {
    Table t({{"C1", {S(9), 0, H(1)}}});
    EXPECT_FALSE(t.Move(0, target)) << target;
    EXPECT_FALSE(t.Move(109, target)) << target;
    EXPECT_EQ(t.Column(1), PileOf({S(9), 0, H(1)})) << target;
    EXPECT_TRUE(t.Column(2).empty()) << target;
    EXPECT_EQ(t.Opening(), 0) << target;
  }
}

TEST(MoveExecutor, AnUnknownTargetIsNotCarriedOutButCountsAsACall) {
  Table t({{"C1", {H(1)}}});
  EXPECT_FALSE(t.Move(H(1), "Nowhere"));
  EXPECT_EQ(t.Opening(), 1);
  EXPECT_EQ(t.Column(1), PileOf({H(1)}));
  EXPECT_FALSE(t.Move(0, "Add_Tableaus")) << "a row deal with an empty stock is no target";
  EXPECT_EQ(t.Opening(), 2);
}

TEST(MoveExecutor, FanTypeTwelveLeavesAnEmptySlotInTheColumn) {
  for (int fan : {kFanDown, kFanDownWide}) {
    Table t({{"C1", {S(9), H(1), S(4)}}});
    t.SetParam(gp::TableauFanType, fan);
    EXPECT_TRUE(t.Move(H(1), "Dest1"));
    EXPECT_EQ(t.Column(1), fan == kFanDownWide ? PileOf({S(9), 0, S(4)}) : PileOf({S(9), S(4)})) << fan;
    EXPECT_EQ(t.Foundation(1), PileOf({H(1)}));
  }
}

TEST(MoveExecutor, OneUndoStepPerMoveAndTheRedoSideCleared) {
  Table t({{"C1", {S(9), H(1)}}, {"C2", {D(10)}}});
  t.rs.piles.redoSnapshots[0].push_back("0010");
  t.rs.piles.moveRecords.redo = "001,";
  EXPECT_TRUE(t.Move(H(1), "Dest1"));
  EXPECT_EQ(t.UndoSteps(), 1u);
  EXPECT_TRUE(t.rs.piles.redoSnapshots[0].empty());
  EXPECT_TRUE(t.rs.piles.moveRecords.redo.empty());
  // The snapshot is the position before the move: column 1 still holds the Ace.
  EXPECT_EQ(t.rs.piles.undoSnapshots[2][0], "04810011");
  EXPECT_TRUE(t.Move(S(9), "Fila2"));
  EXPECT_EQ(t.UndoSteps(), 2u);
}

TEST(MoveExecutor, AStackMovesWholeOntoAColumnAndTheUncoveredCardIsTurnedUp) {
  Table t({{"C1", {S(12), H(11), S(10)}}, {"C2", {D(13), C(12)}}});
  SetCardFaceFlag(t.rs.cardTable, S(12), "0");
  WriteSetting(t.rs.settings, sb::AutomaticFaceUp, "Y");
  WriteSetting(t.rs.settings, sb::CardsAnimate, "N");  // no flight has drawn the stack at its place
  // The stack is lifted as a drag lifts it.
  platform::Rect r;
  ASSERT_TRUE(t.CardRect(H(11), r));
  const int bottom = PileBottom(t.dc.View(), "Fila1");
  t.rs.drag.DragStackHeight = bottom - r.top;
  t.rs.gameObject.SetWord(mg::DraggedCard, H(11));
  platform::ResizeBitmap(t.rs.pictures.DragImage, 71, 700);
  SetDragRects(t.dc, r.left, r.top, r.left + 71, bottom);
  BuildDragImage(t.dc);
  LiftCardAndRedraw(t.dc, H(11), false);
  EXPECT_TRUE(t.Move(H(11), "Fila2"));
  EXPECT_EQ(t.Column(2), PileOf({D(13), C(12), H(11), S(10)}));
  EXPECT_EQ(t.Column(1), PileOf({S(12)}));
  EXPECT_FALSE(IsCardFaceDown(t.rs.cardTable, S(12))) << "Autoplay is off: the executor turns the top up";
  EXPECT_EQ(t.UndoSteps(), 1u) << "the turn leaves no step of its own";
}

TEST(MoveExecutor, WithAutoplayOnTheExecutorLeavesTheTurnToAutoplay) {
  Table t({{"C1", {S(12), H(11)}}, {"C2", {C(12)}}});
  SetCardFaceFlag(t.rs.cardTable, S(12), "0");
  t.rs.autoplay.checked = true;
  EXPECT_TRUE(t.Move(H(11), "Fila2"));
  EXPECT_TRUE(IsCardFaceDown(t.rs.cardTable, S(12)));
}

TEST(MoveExecutor, AStackHeightLeftOverFromADragStillMovesAWasteCardAlone) {
  Table t({{"WASTE", {D(4), C(7)}}, {"C1", {H(8)}}});
  t.rs.drag.DragStackHeight = 300;
  EXPECT_TRUE(t.Move(C(7), "Fila1"));
  EXPECT_EQ(t.Column(1), PileOf({H(8), C(7)}));
  EXPECT_EQ(t.rs.piles.stockGroup[kWasteEntry], PileOf({D(4)}));
}

TEST(MoveExecutor, DiscardPlaysEddyOnlyUnderSpecialRuleTwelve) {
  for (int rule : {0, 12}) {
    Table t({{"C1", {H(5)}}});
    t.SetParam(gp::SpecialRule, rule);
    EXPECT_TRUE(t.Move(H(5), "Waste"));
    EXPECT_EQ(t.rs.piles.stockGroup[kDiscardEntry], PileOf({H(5)}));
    EXPECT_EQ(t.SoundNames(), rule == 12 ? std::vector<std::string>{"Eddy"} : std::vector<std::string>{}) << rule;
  }
}

TEST(MoveExecutor, ReserveWasteAndColumnTargetsPlayTheTableauSound) {
  Table t({{"C1", {H(5), S(4), D(3)}}}, "Freecell");
  EXPECT_TRUE(t.Move(D(3), "Appogg2"));
  EXPECT_EQ(t.rs.piles.reservePiles[1], PileOf({D(3)}));
  EXPECT_TRUE(t.Move(S(4), "Stock02"));
  EXPECT_EQ(t.rs.piles.stockGroup[kWasteEntry], PileOf({S(4)}));
  EXPECT_TRUE(t.Move(D(3), "Fila1"));
  EXPECT_EQ(t.Column(1), PileOf({H(5), D(3)}));
  EXPECT_EQ(t.SoundNames(), (std::vector<std::string>{"Tableau", "Tableau", "Tableau"}));
}

TEST(MoveExecutor, RuleFortyNineSwapsAWrongBaseCardIntoTheSourceColumn) {
  Table t({{"C1", {S(3), H(7)}}, {"C2", {D(5)}}});
  t.SetParam(gp::SpecialRule, 49);
  t.SetParam(gp::TableauBaseCodes(2), 2);
  EXPECT_TRUE(t.Move(H(7), "Fila2"));
  EXPECT_EQ(t.Column(2), PileOf({H(7)}));
  EXPECT_EQ(t.Column(1), PileOf({S(3), D(5)})) << "the old card joins the source column; nothing is lost";
  // A column that starts with its base rank keeps both cards.
  Table u({{"C1", {H(7)}}, {"C2", {D(2)}}});
  u.SetParam(gp::SpecialRule, 49);
  u.SetParam(gp::TableauBaseCodes(2), 2);
  EXPECT_TRUE(u.Move(H(7), "Fila2"));
  EXPECT_EQ(u.Column(2), PileOf({D(2), H(7)}));
}

TEST(MoveExecutor, TheEmptyStockMarkerIsDrawnWhenTheStockRunsOut) {
  Table t({{"WASTE", {D(4)}}, {"C1", {H(8)}}});
  const int sx = t.rs.gameObject.GetStockPileX(kStockEntry), sy = t.rs.gameObject.GetStockPileY(kStockEntry);
  platform::Canvas(t.rs.pictures.BackBuffer).FillRect({sx, sy, sx + 71, sy + 96}, platform::kBlack);
  EXPECT_TRUE(t.Move(D(4), "Fila1"));
  EXPECT_EQ(t.BackPixel(sx + 30, sy + 40), platform::kBlack) << "the stock was empty before: nothing drawn";
  Table u({{"WASTE", {D(4), C(9)}}, {"C1", {D(10)}}});
  platform::Canvas(u.rs.pictures.BackBuffer).FillRect({sx, sy, sx + 71, sy + 96}, platform::kBlack);
  EXPECT_TRUE(u.Move(C(9), "Fila1"));
  EXPECT_NE(u.BackPixel(sx + 30, sy + 40), platform::kBlack) << "the waste came down to one card: the marker";
}

TEST(MoveExecutor, NestedCallsKeepTheirOwnState) {
  // The automatic face-up inside the common end runs a flight of its own: the outer move still
  // counts its source column and records one step.
  Table t({{"C1", {S(12), H(1)}}, {"C2", {D(7), C(1)}}});
  SetCardFaceFlag(t.rs.cardTable, S(12), "0");
  SetCardFaceFlag(t.rs.cardTable, D(7), "0");
  EXPECT_TRUE(t.Move(H(1), "Dest1"));
  EXPECT_TRUE(t.Move(C(1), "Dest2"));
  EXPECT_FALSE(IsCardFaceDown(t.rs.cardTable, S(12)));
  EXPECT_FALSE(IsCardFaceDown(t.rs.cardTable, D(7)));
  EXPECT_EQ(t.UndoSteps(), 2u);
}

TEST(MoveExecutor, RuleFiftyTwoRunsTheWonTestOnReserveMoves) {
  // Won when the columns, stock and waste are empty and reserve 1 holds exactly 8 cards.
  Table t({{"R1", {S(1), S(2), S(3), S(4), S(5), S(6), S(7)}}, {"C1", {S(8)}}}, "Freecell");
  t.SetParam(gp::SpecialRule, 52);
  t.SetParam(gp::ReserveRuleCodes(1), 12);
  EXPECT_TRUE(t.Move(S(8), "Appogg1"));
  EXPECT_EQ(GetStateFlag(t.rs.state, GameWonFlag), 1);
}

TEST(MoveExecutor, TheWonTestRunsAfterFoundationMoves) {
  Table t({{"C1", {H(1)}}}, "Freecell");
  EXPECT_TRUE(t.Move(H(1), "Dest1"));
  EXPECT_EQ(GetStateFlag(t.rs.state, GameWonFlag), 1) << "every column, cell, stock and waste is empty";
}

}  // namespace
