// The mouse on a real table: press, move and release through the play controller, with the
// piles, the sounds, the beeps and the screen image checked after each script.
#include <gtest/gtest.h>

#include "engine/drop_rules.h"
#include "engine/drops.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;

struct Play : PlayFixture {
  const PileText& Column(int n) const { return rs.piles.tableauPiles[size_t(n - 1)]; }
  const PileText& Foundation(int n) const { return rs.piles.foundationPiles[size_t(n - 1)]; }
  const PileText& Reserve(int n) const { return rs.piles.reservePiles[size_t(n - 1)]; }
  void SetParam(int index, int value) { rs.gameParams.Set(index, int16_t(value)); }
  int Dragged() const { return rs.gameObject.Word(mg::DraggedCard); }
  void ExpectCleanScreen() {
    EXPECT_TRUE(ScreenShowsBackBuffer()) << ScreenDifferences();
    // Up to the corner pixels of cards whose grey edge the two draw differently.
    EXPECT_LT(DifferencesFromFreshTable(), 16);
  }
  // Drags card by its grip onto the top-card place of a pile, offset by (dx, dy).
  void DragOnto(int card, const std::string& pile, int index, int dx = 0, int dy = 20) {
    const platform::Point to = Place(pile, index);
    DragTo(card, to.x + dx, to.y + dy);
  }
};

TEST(PlayController, FreecellDragOntoAnAcceptingColumn) {
  Play f;
  f.LoadGame("Freecell");
  f.Deal("0000000000000");
  const auto before = f.CardCounts();
  // A column top that another column takes.
  int card = 0, to = -1;
  for (int i = 0; i < 8 && !card; ++i) {
    const int top = TopCard(f.Column(i + 1));
    f.rs.gameObject.SetWord(mg::LiftedPileTop, top);
    for (int j = 0; j < 8 && !card; ++j)
      if (j != i && CanDropOnPile(f.rs, top, "Fila" + std::to_string(j + 1))) card = top, to = j;
  }
  ASSERT_GT(card, 0);
  const std::string target = "Fila" + std::to_string(to + 1);
  f.DragOnto(card, target, to);
  EXPECT_EQ(f.Where(card), target);
  EXPECT_EQ(f.CardCounts(), before);
  EXPECT_EQ(f.Dragged(), 0);
  EXPECT_EQ(f.SoundNames(), std::vector<std::string>{"Tableau"});
  f.ExpectCleanScreen();
}

TEST(PlayController, PressAndReleaseWithoutMotionMovesNothing) {
  for (bool shadows : {true, false}) {
    Play f;
    f.Table("Klondike", {{"C1", {-S(9), H(4)}}, {"C2", {C(5)}}});
    f.Shadows(shadows);
    const platform::Point at = f.Grip(H(4));
    f.Press(at.x, at.y);
    EXPECT_EQ(f.Dragged(), H(4));
    EXPECT_EQ(f.Column(1), PileOf({S(9), H(4)})) << "the piles do not change during a drag";
    f.Release();
    EXPECT_EQ(f.Column(1), PileOf({S(9), H(4)}));
    EXPECT_EQ(f.Dragged(), 0);
    EXPECT_EQ(f.SoundNames(), shadows ? (std::vector<std::string>{"card_up", "card_down"}) : std::vector<std::string>{})
        << "the drag sounds play only with shadows";
    f.ExpectCleanScreen();
  }
}

TEST(PlayController, ADragLetGoOverNoPileOrOverRefusingPilesReturns) {
  Play f;
  f.Table("Klondike", {{"C1", {S(9), H(4)}}, {"C2", {C(5)}}, {"C3", {D(5)}}});
  f.DragBy(H(4), 300, 420);  // the empty table below the columns
  EXPECT_EQ(f.Column(1), PileOf({S(9), H(4)}));
  f.DragOnto(H(4), "Fila3", 2);  // a red card onto a red card
  EXPECT_EQ(f.Column(1), PileOf({S(9), H(4)}));
  EXPECT_EQ(f.Column(3), PileOf({D(5)}));
  EXPECT_TRUE(f.dialogs.beeps.empty()) << "a refused drop is silent";
  f.ExpectCleanScreen();
  f.DragOnto(H(4), "Fila2", 1);
  EXPECT_EQ(f.Column(2), PileOf({C(5), H(4)}));
  f.ExpectCleanScreen();
}

TEST(PlayController, ReleaseOutsideTheWindowReturnsTheCard) {
  Play f;
  f.Table("Klondike", {{"C1", {H(4)}}, {"C2", {C(5)}}});
  const platform::Point at = f.Grip(H(4));
  f.Press(at.x, at.y);
  f.Move(at.x - 100, at.y);
  f.Move(-400, -300);
  f.Release();
  EXPECT_EQ(f.Column(1), PileOf({H(4)}));
  f.ExpectCleanScreen();
}

TEST(PlayController, FurtherPressesDuringADragAreIgnored) {
  Play f;
  f.Table("Klondike", {{"C1", {H(4)}}, {"C2", {C(5)}}, {"C3", {D(1)}}});
  WriteSetting(f.rs.settings, sb::RightClickToFoundations, "Y");
  const platform::Point at = f.Grip(H(4));
  const platform::Point ace = f.Grip(D(1));
  f.Press(at.x, at.y);
  f.Move(at.x + 30, at.y + 30);
  EXPECT_FALSE(f.Press(ace.x, ace.y, kRightButton)) << "a right press would move the Ace by itself";
  EXPECT_FALSE(f.Press(ace.x, ace.y)) << "a second left press";
  EXPECT_EQ(f.Dragged(), H(4));
  EXPECT_EQ(f.Column(3), PileOf({D(1)}));
  const platform::Point to = f.Place("Fila2", 1);
  f.Move(to.x + 5, to.y + 25);
  f.Release();
  EXPECT_EQ(f.Column(2), PileOf({C(5), H(4)}));
  EXPECT_EQ(f.Column(3), PileOf({D(1)}));
  EXPECT_TRUE(f.dialogs.beeps.empty());
  f.ExpectCleanScreen();
}

TEST(PlayController, NoPressWhileNoDealIsInPlay) {
  Play f;
  f.Table("Klondike", {{"C1", {H(4)}}});
  SetStateFlag(f.rs.state, GameRunningFlag, 0);
  const platform::Point at = f.Grip(H(4));
  f.Press(at.x, at.y);
  EXPECT_EQ(f.Dragged(), 0);
  f.Press(at.x, at.y, kMiddleButton);
  EXPECT_TRUE(f.dialogs.beeps.empty());
}

// The double click arrives as press, release, double click, a second press, release.
TEST(PlayController, ADoubleClickSendsTheCardOnceAndItsSecondPressIsIgnored) {
  Play f;
  f.Table("Klondike", {{"C1", {S(9), H(1)}}, {"C2", {C(5)}}});
  WriteSetting(f.rs.settings, sb::DoubleClickToFoundations, "Y");
  WriteSetting(f.rs.settings, sb::DoubleClickToTableaus, "Y");
  const platform::Point at = f.Grip(H(1));
  f.Press(at.x, at.y);
  f.Release();
  TableDoubleClick(f.engine);
  EXPECT_EQ(f.Where(H(1)), "Dest1");
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 1);
  f.Press(at.x, at.y);
  EXPECT_EQ(f.Dragged(), 0) << "the second press lifts nothing";
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 0);
  f.Release();
  EXPECT_EQ(f.Foundation(1), PileOf({H(1)}));
  EXPECT_EQ(f.Column(1), PileOf({S(9)}));
  EXPECT_EQ(f.rs.piles.undoSnapshots[0].size() / kStockGroupSize, 1u);
  f.ExpectCleanScreen();
  // The next press is a press again.
  const platform::Point nine = f.Grip(S(9));
  f.Press(nine.x, nine.y);
  EXPECT_EQ(f.Dragged(), S(9));
  f.Release();
}

TEST(PlayController, ADoubleClickWithoutAnimationLeavesACleanScreen) {
  Play f;
  f.Table("Klondike", {{"C1", {S(9), H(8)}}, {"C2", {C(5)}}, {"C4", {C(9)}}});
  WriteSetting(f.rs.settings, sb::CardsAnimate, "N");
  WriteSetting(f.rs.settings, sb::DoubleClickToTableaus, "Y");
  const platform::Point at = f.Grip(H(8));
  f.DoubleClick(at.x, at.y);
  EXPECT_EQ(f.Column(4), PileOf({C(9), H(8)}));
  f.ExpectCleanScreen();
}

TEST(PlayController, ADoubleClickOnTheStockMovesNothing) {
  Play f;
  f.Table("Klondike", {{"STOCK", {-S(9)}}, {"C1", {H(1)}}});
  WriteSetting(f.rs.settings, sb::DoubleClickToFoundations, "Y");
  const int sx = f.rs.gameObject.GetStockPileX(kStockEntry), sy = f.rs.gameObject.GetStockPileY(kStockEntry);
  f.Press(sx + 10, sy + 10);
  f.Release();
  SetStateFlag(f.rs.state, IgnoreNextPressFlag, 1);
  TableDoubleClick(f.engine);
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 0) << "the next press is handled normally";
  EXPECT_EQ(f.Column(1), PileOf({H(1)}));
}

TEST(PlayController, RightClicksFollowTheirSettings) {
  struct Case {
    const char* foundations;
    const char* tableaus;
    const char* ace;    // where the Ace of hearts ends
    const char* eight;  // where the 8 of hearts ends
  };
  for (const Case& c : {Case{"N", "N", "Fila1", "Fila2"}, Case{"Y", "N", "Dest1", "Fila2"},
                        Case{"N", "Y", "Fila3", "Fila4"}, Case{"Y", "Y", "Dest1", "Fila4"}}) {
    Play f;
    f.Table("Klondike", {{"C1", {H(1)}}, {"C2", {H(8)}}, {"C3", {C(2)}}, {"C4", {S(9)}}});
    WriteSetting(f.rs.settings, sb::RightClickToFoundations, c.foundations);
    WriteSetting(f.rs.settings, sb::RightClickToTableaus, c.tableaus);
    for (int card : {H(1), H(8)}) {
      const platform::Point at = f.Grip(card);
      EXPECT_FALSE(f.Press(at.x, at.y, kRightButton));
      f.Release();
    }
    EXPECT_EQ(f.Where(H(1)), c.ace) << c.foundations << c.tableaus;
    EXPECT_EQ(f.Where(H(8)), c.eight) << c.foundations << c.tableaus;
    EXPECT_TRUE(f.dialogs.beeps.empty()) << "a right press never beeps by itself";
    EXPECT_EQ(f.Dragged(), 0);
    f.ExpectCleanScreen();
  }
}

TEST(PlayController, ARightPressWithCtrlShowsAPartlyHiddenCardUntilTheRelease) {
  for (const char* show : {"Y", "N"}) {
    Play f;
    f.Table("Klondike", {{"C1", {S(9), H(8), C(7)}}});
    WriteSetting(f.rs.settings, sb::ShowPartialHiddenCard, show);
    const platform::Point at = f.Grip(H(8));
    f.Press(at.x, at.y, kRightButton, true);
    EXPECT_EQ(f.Dragged(), 0);
    if (std::string(show) == "Y") {
      EXPECT_TRUE(f.dialogs.beeps.empty());
      EXPECT_FALSE(f.ScreenShowsBackBuffer()) << "the card is shown whole on the screen only";
    } else {
      EXPECT_EQ(f.dialogs.beeps.size(), 1u);
    }
    f.Release();
    f.ExpectCleanScreen();
  }
}

TEST(PlayController, AMiddlePressBeeps) {
  Play f;
  f.Table("Klondike", {{"C1", {H(8)}}});
  const platform::Point at = f.Grip(H(8));
  f.Press(at.x, at.y, kMiddleButton);
  EXPECT_EQ(f.dialogs.beeps.size(), 1u);
  EXPECT_EQ(f.Dragged(), 0);
}

TEST(PlayController, AFaceDownTopIsTurnedUpAndNothingLifted) {
  Play f;
  f.Table("Klondike", {{"C1", {-S(9), -H(8)}}});
  WriteSetting(f.rs.settings, sb::SoundsFaceUp, "Y");
  const platform::Point at = f.Grip(H(8));
  f.Press(at.x, at.y);
  EXPECT_EQ(f.Dragged(), 0);
  EXPECT_FALSE(IsCardFaceDown(f.rs.cardTable, H(8)));
  EXPECT_EQ(f.SoundNames(), std::vector<std::string>{"Face_up"});
  f.Release();
  // A face-down card that is not the top: nothing.
  const platform::Point nine = f.Grip(H(8));
  f.Press(nine.x, nine.y - 10);
  EXPECT_EQ(f.Dragged(), 0);
  EXPECT_TRUE(IsCardFaceDown(f.rs.cardTable, S(9)));
  f.Release();
  f.ExpectCleanScreen();
}

TEST(PlayController, TheFixedBlockLiftsNothing) {
  Play f;
  f.Table("Klondike", {{"C6", {H(8)}}, {"C7", {S(8)}}});
  f.SetParam(gp::FixedBlockRows, 2);
  f.SetParam(gp::FixedBlockCols, 3);
  const platform::Point six = f.Grip(H(8)), seven = f.Grip(S(8));
  f.Press(six.x, six.y);
  EXPECT_EQ(f.Dragged(), 0);
  f.Release();
  f.Press(seven.x, seven.y);
  EXPECT_EQ(f.Dragged(), S(8));
  f.Release();
}

TEST(PlayController, ClickMoveGamesOnlyMoveByThemselves) {
  Play f;
  f.Table("Klondike", {{"C1", {S(9), H(1)}}, {"C2", {C(5)}}});
  f.SetParam(gp::ClickMovesAlways, 1);
  WriteSetting(f.rs.settings, sb::DoubleClickToFoundations, "N");
  const platform::Point at = f.Grip(H(1));
  f.Press(at.x, at.y);
  EXPECT_EQ(f.Dragged(), 0);
  EXPECT_EQ(f.Where(H(1)), "Dest1");
  f.Release();
  const platform::Point five = f.Grip(C(5));
  f.Press(five.x, five.y);
  EXPECT_EQ(f.Dragged(), 0) << "nothing can be dragged";
  f.Release();
  f.ExpectCleanScreen();
}

TEST(PlayController, AStackIsLiftedFromTheCardToTheColumnsBottom) {
  Play f;
  f.Table("Klondike", {{"C1", {-S(13), H(12), S(11), D(10)}}, {"C2", {C(13)}}, {"C3", {H(13)}}});
  const platform::Point at = f.Grip(H(12));
  f.Press(at.x, at.y);
  ASSERT_EQ(f.Dragged(), H(12));
  platform::Rect r;
  ASSERT_TRUE(f.CardRect(H(12), r));
  EXPECT_EQ(f.rs.drag.DragStackHeight, PileBottom(f.dc.View(), "Fila1") - r.top);
  const platform::Point to = f.Place("Fila3", 2);
  f.Move(at.x + 40, at.y + 10);
  f.Move(to.x + 5 + (at.x - r.left), to.y + 25 + (at.y - r.top));
  f.Release();
  EXPECT_EQ(f.Column(3), PileOf({H(13)})) << "a red Queen onto a red King is refused";
  EXPECT_EQ(f.Column(1), PileOf({S(13), H(12), S(11), D(10)})) << "the stack returns whole";
  f.ExpectCleanScreen();
}

TEST(PlayController, AStackGoesWholeOntoAnAcceptingColumn) {
  for (const char* untidy : {"N", "Y"}) {
    Play f;
    WriteSetting(f.rs.settings, sb::UntidyPiles, untidy);
    f.Table("Klondike", {{"C1", {-S(13), H(12), S(11), D(10)}}, {"C2", {C(13)}}});
    f.DragOnto(H(12), "Fila2", 1);
    EXPECT_EQ(f.Column(2), PileOf({C(13), H(12), S(11), D(10)})) << untidy;
    EXPECT_EQ(f.Column(1), PileOf({S(13)}));
    EXPECT_FALSE(IsCardFaceDown(f.rs.cardTable, S(13))) << "the uncovered card is turned up";
    f.ExpectCleanScreen();
    // And back: a stack that finds no pile returns card by card.
    f.DragBy(H(12), 0, 400);
    EXPECT_EQ(f.Column(2), PileOf({C(13), H(12), S(11), D(10)}));
    f.ExpectCleanScreen();
  }
}

TEST(PlayController, ACardTakenFromUnderOtherReserveCardsTravelsAlone) {
  // Flower Garden: any card of the bouquet (a reserve spread to the right) moves alone.
  Play f;
  f.Table("Flower Garden", {{"R1", {H(5), S(7), D(9)}}, {"C1", {C(6)}}, {"C2", {S(10)}}});
  const platform::Point at = f.Grip(H(5));
  f.Press(at.x, at.y);
  EXPECT_EQ(f.Dragged(), H(5));
  EXPECT_EQ(f.rs.drag.DragStackHeight, f.rs.pictures.CardHeight);
  f.Move(at.x + 50, at.y + 400);
  f.Release();
  EXPECT_EQ(f.Reserve(1), PileOf({H(5), S(7), D(9)})) << "it flew back";
  f.ExpectCleanScreen();
  f.DragOnto(H(5), "Fila1", 0);
  EXPECT_EQ(f.Column(1), PileOf({C(6), H(5)}));
  EXPECT_EQ(f.Reserve(1), PileOf({S(7), D(9)}));
  f.ExpectCleanScreen();
}

TEST(PlayController, TheOpeningMoveRuleLeavesOnlyTheFoundation) {
  Play f;
  f.Table("Klondike", {{"C1", {S(9), H(1)}}, {"C2", {C(2)}}});
  f.SetParam(gp::FirstMoveToFoundation, 1);
  f.SetParam(gp::TableauBuildCodes(2), 12);  // column 2 would take anything
  f.DragOnto(H(1), "Fila2", 1);
  EXPECT_EQ(f.Column(1), PileOf({S(9), H(1)}));
  f.DragOnto(H(1), "Dest1", 0, 0, 0);
  EXPECT_EQ(f.Foundation(1), PileOf({H(1)}));
  EXPECT_EQ(f.rs.gameObject.Word(mg::FirstMoveState), 1);
  f.ExpectCleanScreen();
}

TEST(PlayController, LeavingAPressedEmptyStockCancelsItsRedeal) {
  for (bool leave : {false, true}) {
    Play f;
    f.Table("Klondike", {{"WASTE", {D(4), C(9)}}});
    TMainGame& g = f.rs.gameObject;
    const int sx = g.GetStockPileX(kStockEntry), sy = g.GetStockPileY(kStockEntry);
    g.SetWord(mg::EmptyStockPressed, 1);
    f.Move(sx + 70, sy + 95);  // the edges count as inside
    EXPECT_EQ(g.Word(mg::EmptyStockPressed), 1);
    if (leave) f.Move(sx + 72, sy + 40);
    EXPECT_EQ(g.Word(mg::EmptyStockPressed), leave ? 0 : 1);
    f.Release();
    EXPECT_EQ(g.Word(mg::EmptyStockPressed), 0);
    EXPECT_EQ(g.Word(mg::OpeningMoveCount), leave ? 0 : 1) << "the release completes the press";
  }
}

TEST(PlayController, ACardReturnedToALoneWasteOverAnEmptyStock) {
  Play f;
  f.Table("Klondike", {{"WASTE", {C(9)}}, {"C1", {C(10)}}});
  f.DragBy(C(9), 10, 250);
  EXPECT_EQ(f.rs.piles.stockGroup[kWasteEntry], PileOf({C(9)}));
  f.ExpectCleanScreen();
}

TEST(PlayController, TheDragCursorIsShownWhileACardIsDragged) {
  Play f;
  f.Table("Klondike", {{"C1", {C(10)}}});
  const platform::Point at = f.Grip(C(10));
  f.Move(at.x, at.y);
  EXPECT_EQ(f.mainWindow.cursorChanges, 0) << "no drag, no cursor change";
  f.Press(at.x, at.y);
  f.Move(at.x + 10, at.y + 10);
  EXPECT_EQ(f.mainWindow.cursorChanges, 1);
  EXPECT_EQ(f.rs.gameObject.Word(mg::Dragging), 1);
  f.Release();
}

TEST(PlayController, AFaceDownCardOfAWideOrGridColumnIsNotLifted) {
  for (int fan : {kFanDownWide, kFanRowPerColumn}) {
    Play f;
    f.Table("Klondike", {{"C1", {S(9), -H(8)}}});
    f.SetParam(gp::TableauFanType, fan);
    SetFanOffsets(f.rs);
    f.Redraw();
    platform::Rect r;
    ASSERT_TRUE(f.CardRect(H(8), r)) << fan;
    f.Press(r.left + 5, r.top + 5);
    EXPECT_EQ(f.Dragged(), 0) << fan;
    f.Release();
  }
}

TEST(PlayController, ADoubleClickThatWinsLeavesNoIgnoredPressForTheNextDeal) {
  Play f;
  f.Table("Freecell", {{"C1", {H(1)}}});
  WriteSetting(f.rs.settings, sb::DoubleClickToFoundations, "Y");
  const platform::Point at = f.Grip(H(1));
  f.Press(at.x, at.y);
  f.Release();
  TableDoubleClick(f.engine);
  EXPECT_EQ(f.Foundation(1), PileOf({H(1)}));
  EXPECT_EQ(GetStateFlag(f.rs.state, GameRunningFlag), 0) << "the deal was won and ended";
  f.Press(at.x, at.y);  // the double click's own second press
  f.Release();
  EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 0);
}

TEST(PlayController, AFoundationCardIsOfferedByAClickOnlyAsTheTakeBackRuleAllows) {
  for (int cards : {1, 2}) {
    Play f;
    std::vector<int> foundation = cards == 1 ? std::vector<int>{H(1)} : std::vector<int>{D(1), D(2)};
    const int top = foundation.back();
    f.Table("Klondike", {{"F1", foundation}, {"C1", {S(3)}}, {"C2", {C(2)}}});
    f.SetParam(gp::FoundationTakeBack, 2);
    f.SetParam(gp::TableauBuildCodes(2), 12);  // column 2 takes anything
    WriteSetting(f.rs.settings, sb::RightClickToTableaus, "Y");
    const platform::Point at = f.Place("Dest1", 0);
    f.Press(at.x + 5, at.y + 5, kRightButton);
    f.Release();
    EXPECT_EQ(f.Where(top), cards == 2 ? "Fila1" : "Dest1") << cards << " cards on the foundation";
  }
}

TEST(PlayController, ADoubleClickOnACoveredCardMovesItsStack) {
  for (int fan : {kFanDown, kFanDownWide}) {
    Play f;
    f.Table("Klondike", {{"C1", {S(13), H(12), S(11)}}, {"C2", {C(13)}}});
    f.SetParam(gp::TableauFanType, fan);
    f.SetParam(gp::TableauBuildCodes(2), 12);
    SetFanOffsets(f.rs);
    f.Redraw();
    WriteSetting(f.rs.settings, sb::DoubleClickToTableaus, "Y");
    platform::Rect r;
    ASSERT_TRUE(f.CardRect(H(12), r));
    f.DoubleClick(r.left + 5, r.top + 5);
    if (fan == kFanDown) {
      EXPECT_EQ(f.Column(2), PileOf({C(13), H(12), S(11)}));
      EXPECT_EQ(f.Column(1), PileOf({S(13)}));
    } else {
      EXPECT_EQ(f.Column(2), PileOf({C(13), H(12)})) << "the wide fan moves the card alone";
      EXPECT_EQ(f.Column(1), PileOf({S(13), S(11)}));
    }
    EXPECT_EQ(f.CardCounts().size(), 4u);
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << fan << f.ScreenDifferences();
  }
}

}  // namespace
