// Drop targets and drops: the ranking of the piles under a dragged card, the tries of the best
// four, and the automatic move's order of piles.
#include <gtest/gtest.h>

#include "core/helpers.h"
#include "engine/drops.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;

// Tests dragging and the automatic move on a laid-out table: which piles lie under a rectangle and
// how they rank, which of them finally takes the card, and in what order the automatic move tries
// them. The helpers turn pile positions into card-sized rectangles and hand them to
// FindDropTargets; other tests press, move and release, or call MoveCardToBestPile, and then read
// the piles. Pile names count from 1, but indexes, candidate numbers and the pile vectors count
// from 0, so "Fila3" goes with index 2, candidate 2 and tableauPiles[2].
struct Drops : PlayFixture {
  platform::Rect CardAt(platform::Point p) const { return {p.x, p.y, p.x + 71, p.y + 96}; }
  platform::Rect Over(const std::string& pile, int index, int dx, int dy) {
    const platform::Point p = Place(pile, index);
    return CardAt({p.x + dx, p.y + dy});
  }
  DropCandidates Targets(const platform::Rect& r) {
    // Zeroed first, because the search leaves the slots it does not fill as they are; an unused
    // slot then compares equal to kNone.
    DropCandidates c{};
    FindDropTargets(rs, r, c);
    return c;
  }
};

constexpr DropCandidate kNone{0, 0};

TEST(Drops, TheLargerOverlapRanksFirst) {
  Drops f;
  f.Table("Klondike", {{"C2", {S(9)}}, {"C3", {C(9)}}});
  // Over columns 2 and 3, more of column 3.
  const platform::Point two = f.Place("Fila2", 1), three = f.Place("Fila3", 2);
  // Three quarters of the way from column 2 to column 3. With columns 80 apart, the card would lie
  // 60 from column 2 and 20 from column 3, leaving overlaps 11 and 51 wide: both are found, and
  // column 3 comes first.
  const int x = two.x + (three.x - two.x) * 3 / 4;
  const DropCandidates c = f.Targets(f.CardAt({x, two.y + 10}));
  EXPECT_EQ(c[0], (DropCandidate{kPileKindTableau, 2}));
  EXPECT_EQ(c[1], (DropCandidate{kPileKindTableau, 1}));
  EXPECT_EQ(c[2], kNone) << "candidates not found keep what the caller set";
}

TEST(Drops, AtEqualOverlapTheLargerKindThenTheLargerNumber) {
  Drops f;
  f.Table("Klondike", {});
  // Columns whose distance is even, so that a card can lie halfway.
  if ((f.Place("Fila3", 2).x - f.Place("Fila2", 1).x) % 2) ++f.rs.tableau.TableauX[2];
  const platform::Point two = f.Place("Fila2", 1), three = f.Place("Fila3", 2);
  int x = two.x;
  // Moves right one pixel at a time until both overlaps have the same area. With columns 80 apart
  // this stops at 40, where each overlap is 31 wide. If no such place exists, x reaches column 3
  // and the assertion below ends the test.
  while (x < three.x && RectsOverlapArea(f.CardAt({x, two.y + 5}), f.CardAt(two)) !=
                            RectsOverlapArea(f.CardAt({x, two.y + 5}), f.CardAt(three)))
    ++x;
  ASSERT_LT(x, three.x);
  const DropCandidates c = f.Targets(f.CardAt({x, two.y + 5}));
  EXPECT_EQ(c[0], (DropCandidate{kPileKindTableau, 2})) << "equal overlap: the higher column";
  EXPECT_EQ(c[1], (DropCandidate{kPileKindTableau, 1}));
  // A foundation and a column equally overlapped: the foundation.
  const platform::Point dest = f.Place("Dest1", 0), column = f.Place("Fila4", 3);
  // The walk down changes only the height, so both piles must share the same x; otherwise the
  // widths of the overlaps would differ and the areas would not balance halfway.
  ASSERT_EQ(dest.x, column.x) << "foundation 1 stands above column 4";
  int top = dest.y;
  while (top < column.y && RectsOverlapArea(f.CardAt({dest.x, top}), f.CardAt(dest)) !=
                               RectsOverlapArea(f.CardAt({dest.x, top}), f.CardAt(column)))
    ++top;
  ASSERT_LT(top, column.y);
  const DropCandidates d = f.Targets(f.CardAt({dest.x, top}));
  EXPECT_EQ(d[0].kind, kPileKindFoundation);
  EXPECT_EQ(d[1].kind, kPileKindTableau);
}

TEST(Drops, AtMostFourCandidatesAndTheSecondBestIsTriedWhenTheBestRefuses) {
  Drops f;
  f.Table("Klondike", {{"C3", {S(8)}}, {"C4", {D(8)}}, {"WASTE", {H(7)}}});
  // A tall stack across foundations 1 and 2 and columns 4 and 5 below them.
  const platform::Point dest = f.Place("Dest1", 0), five = f.Place("Fila5", 4);
  // One card wide but starting 40 pixels right of foundation 1, so it reaches into the next pile
  // position, and tall enough to cover the foundations as well as the columns below.
  const DropCandidates tall = f.Targets({dest.x + 40, dest.y + 20, dest.x + 111, five.y + 60});
  int found = 0;
  for (const DropCandidate& c : tall) found += c.kind == kPileKindTableau || c.kind == kPileKindFoundation;
  EXPECT_EQ(found, 4);
  // The 7 of hearts over columns 4 (mostly: a red 8, it refuses) and 3 (a black 8): column 3.
  const platform::Point three = f.Place("Fila3", 2), four = f.Place("Fila4", 3);
  const platform::Point w = f.Grip(H(7));
  f.Press(w.x, w.y);
  const int x = three.x + (four.x - three.x) * 2 / 3;
  f.Move(x + 5, four.y + 30);
  f.Release();
  EXPECT_EQ(f.rs.piles.tableauPiles[2], PileOf({S(8), H(7)}));
  EXPECT_EQ(f.rs.piles.tableauPiles[3], PileOf({D(8)}));
}

TEST(Drops, TheSnakeGridTakesDropsOnlyOnFoundationsReservesAndTheWaste) {
  Drops f;
  f.Table("Klondike", {{"C1", {S(8)}}});
  f.rs.gameParams.Set(gp::TableauFanType, kFanSnakeGrid);
  // Lies only 5 pixels off column 1, so an ordinary column layout would offer that column as a
  // target.
  const DropCandidates c = f.Targets(f.Over("Fila1", 0, 5, 5));
  for (const DropCandidate& k : c) EXPECT_NE(k.kind, kPileKindTableau);
}

TEST(Drops, WithoutAnimationTheCardIsShownOnItsNewPileAtOnce) {
  Drops f;
  f.Table("Klondike", {{"C1", {H(7)}}, {"C2", {S(8)}}});
  WriteSetting(f.rs.settings, sb::CardsAnimate, "N");
  const platform::Point to = f.Place("Fila2", 1);
  f.DragTo(H(7), to.x + 4, to.y + 30);
  EXPECT_EQ(f.rs.piles.tableauPiles[1], PileOf({S(8), H(7)}));
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  // Compares the table after the drop with a newly drawn one; a small count of differences is
  // tolerated, but a card left undrawn or drawn twice would exceed it.
  EXPECT_LT(f.DifferencesFromFreshTable(), 16);
}

// The automatic move: foundations, then columns holding cards, then empty columns, then
// reserves, then the waste.
TEST(Drops, TheAutomaticMoveTriesThePilesInItsOrder) {
  struct Case {
    const char* what;
    std::vector<rules_test::PileSet> piles;
    int card;
    bool foundations, reserves, tableau, single;
    std::string expect;
  };
  // In each row the first pile in the order that accepts the card is expected. For the free cell
  // row, all eight columns hold cards and none shows a black 9, so the 8 of hearts has nowhere
  // else to go. A negative card is dealt face down, and "Fila1" there means that it stayed.
  const std::vector<Case> cases = {
      {"an Ace goes to a foundation before an empty column", {{"C1", {S(9), H(1)}}}, H(1), true, true, true, true,
       "Dest1"},
      {"without foundations: a column with cards before an empty one",
       {{"C1", {S(9), H(2)}}, {"C5", {C(3)}}}, H(2), false, true, true, true, "Fila5"},
      {"then the first empty column", {{"C1", {S(9), H(8)}}, {"C5", {C(3)}}}, H(8), true, true, true, true, "Fila2"},
      {"then a free cell", {{"C1", {S(9), H(8)}}, {"C2", {C(3)}}, {"C3", {C(4)}}, {"C4", {C(5)}}, {"C5", {C(6)}},
                            {"C6", {C(7)}}, {"C7", {C(13)}}, {"C8", {C(12)}}},
       H(8), true, true, true, true, "Appogg1"},
      {"a stack never goes to a foundation or a free cell", {{"C1", {S(9), H(8), S(7)}}, {"C2", {C(9)}}}, H(8), true,
       true, true, false, "Fila2"},
      {"a face-down card does not move", {{"C1", {S(9), -H(1)}}}, H(1), true, true, true, true, "Fila1"},
  };
  for (const Case& c : cases) {
    Drops f;
    f.Table("Freecell", c.piles);
    platform::Rect r;
    ASSERT_TRUE(f.CardRect(c.card, r)) << c.what;
    MoveCardToBestPile(f.engine, c.card, r, c.foundations, c.reserves, c.tableau, false, c.single);
    EXPECT_EQ(f.Where(c.card), c.expect) << c.what;
    // Must be zero after a refusal too: the face-down row moves nothing, yet no card may remain
    // marked as dragged.
    EXPECT_EQ(f.rs.gameObject.Word(mg::DraggedCard), 0) << c.what;
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << c.what << f.ScreenDifferences();
  }
}

TEST(Drops, AutoplayNeverStartsFoundationsWhoseFirstCardSetsTheirRank) {
  Drops f;
  f.Table("Klondike", {{"C1", {S(9), H(5)}}});
  for (int i = 1; i <= 4; ++i) f.rs.gameParams.Set(gp::FoundationBaseCodes(i), 92);
  platform::Rect r;
  ASSERT_TRUE(f.CardRect(H(5), r));
  // Differs from the second call only in the fourth flag, which marks the move as autoplay. The
  // refusal leaves the card in place, so the same rectangle still fits for the second call.
  EXPECT_FALSE(MoveCardToBestPile(f.engine, H(5), r, true, false, false, true, true));
  EXPECT_TRUE(f.rs.piles.foundationPiles[0].empty());
  EXPECT_TRUE(MoveCardToBestPile(f.engine, H(5), r, true, false, false, false, true)) << "the player may";
  EXPECT_EQ(f.rs.piles.foundationPiles[0], PileOf({H(5)}));
}

}  // namespace
