// The games played by presses, on fixture positions: pyramid pairs, Monte Carlo neighbours and its close-up,
// the discard games, Aces Up, the adding games' selections and a Memory game played to its
// result, each through the play controller's presses.
#include <gtest/gtest.h>

#include <functional>

#include "engine/end_of_game.h"
#include "engine/grid_queries.h"
#include "engine/memory_games.h"
#include "engine/move_executor.h"
#include "engine/pairing_rules.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;
using rules_test::C;
using rules_test::D;
using rules_test::H;
using rules_test::PileOf;
using rules_test::S;

struct PressGame : PlayFixture {
  PressGame() {
    std::vector<testing_support::PeResource> waves = PlaySounds();
    for (const char* name : {"Pairing", "Shuffle", "Won"}) waves.push_back(testing_support::WaveResource(name));
    SetResLibHandle(rs.state, testing_support::MakeLibrary(waves));
    for (SettingField f : {sb::SoundsPairing, sb::SoundsShuffle}) WriteSetting(rs.settings, f, "Y");
    // The end of a deal would open the chooser and clear the table: keep the table to look at.
    WriteSetting(rs.settings, sb::QuitGameConfirm, "N");
  }
  const PileText& Column(int n) const { return rs.piles.tableauPiles[size_t(n - 1)]; }
  const PileText& Selection() const { return rs.piles.foundationPiles[0]; }
  const PileText& Discard() const { return rs.piles.stockGroup[kDiscardEntry]; }
  const PileText& Stock() const { return rs.piles.stockGroup[kStockEntry]; }
  size_t Beeps() const { return dialogs.beeps.size(); }
  // A press and release on the card where it shows.
  void Click(int card, int button = kLeftButton) {
    platform::Rect r;
    ASSERT_TRUE(CardRect(card, r)) << "card " << card << " is not on the table";
    Press(r.left + 3, r.top + 3, button);
    Release();
  }
  void ClickStock() {
    const int x = rs.gameObject.GetStockPileX(kStockEntry), y = rs.gameObject.GetStockPileY(kStockEntry);
    Press(x + 5, y + 5);
    Release();
  }
  bool Running() const { return GetStateFlag(rs.state, GameRunningFlag) != 0; }
  std::map<int, int> TableCounts() const { return CardCountsBesideSelection(); }
};

// A small pyramid: rows 1 to 3 (A row shorter than the shape is not needed here).
//        H5
//     S13  H8
//    D6  C7  D2
TEST(PressGames, PyramidPairsSumToThirteenAndAKingGoesAlone) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    std::vector<int> discard;    // in the order removed
    std::vector<int> selection;  // left selected
    size_t beeps;
  };
  const Case cases[] = {
      {"6 and 7 go together", {D(6), C(7)}, {D(6), C(7)}, {}, 0},
      {"a covered King stays", {S(13)}, {}, {}, 0},
      {"6, 2 and then 7: the third is refused", {D(6), D(2), C(7)}, {}, {D(6), D(2)}, 1},
      {"a card pressed twice is no longer selected", {D(6), D(6)}, {}, {}, 0},
      {"6 and 7 free the King, which goes alone", {D(6), C(7), S(13)}, {D(6), C(7), S(13)}, {}, 0},
      {"an 8 covered by the 7 and the 2", {D(2), H(8)}, {}, {D(2)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressGame f;
    f.Table("Pyramid", {{"C1", {H(5)}}, {"C2", {S(13), H(8)}}, {"C3", {D(6), C(7), D(2)}}, {"STOCK", {S(1), S(2)}}});
    const auto dealt = f.TableCounts();
    for (int card : c.clicks) f.Click(card);
    EXPECT_EQ(f.Discard(), PileOf(c.discard));
    EXPECT_EQ(f.Selection(), PileOf(c.selection));
    EXPECT_EQ(f.Beeps(), c.beeps);
    EXPECT_EQ(f.TableCounts(), dealt);
    EXPECT_EQ(f.mainWindow.Called("install block filter"), !c.discard.empty());
    EXPECT_EQ(f.mainWindow.filter, "saved");
    if (!c.discard.empty()) {
      EXPECT_EQ(f.SoundNames().front(), "Pairing");
    }
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  }
}

TEST(PressGames, PyramidRemovedCardsLeaveEmptySlotsAndTheWasteAndStockTopsPair) {
  PressGame f;
  f.Table("Pyramid", {{"C1", {H(5)}}, {"C2", {H(8), S(13)}}, {"C3", {D(6), C(7), D(2)}}, {"WASTE", {C(12)}},
                      {"STOCK", {S(3), D(11)}}});
  f.Click(D(6));
  f.Click(C(7));
  EXPECT_EQ(f.Column(3), PileOf({0, 0, D(2)}));
  // The waste Queen with the Ace? There is none: the stock's Jack and the free 2 make 13.
  f.Click(D(2));
  f.ClickStock();
  EXPECT_EQ(f.Discard(), PileOf({D(6), C(7), D(2), D(11)}));
  EXPECT_EQ(f.Stock(), PileOf({S(3)}));
  // The waste Queen is selected by its press; pressed again it is not.
  f.Click(C(12));
  EXPECT_EQ(f.Selection(), PileOf({C(12)}));
  f.Click(C(12));
  EXPECT_EQ(f.Selection(), "");
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
}

TEST(PressGames, FiveWideGridNeighboursAndPyramidFreedom) {
  EXPECT_FALSE(AreFiveWideGridNeighbours(4, 5));
  EXPECT_TRUE(AreFiveWideGridNeighbours(0, 6));
  EXPECT_TRUE(AreFiveWideGridNeighbours(12, 18));
  EXPECT_FALSE(AreFiveWideGridNeighbours(3, 3));
  EXPECT_FALSE(AreFiveWideGridNeighbours(0, 10));
}

// Monte Carlo: 25 columns of one card in a grid five wide.
TEST(PressGames, MonteCarloPairsTouchingEqualRanks) {
  struct Case {
    const char* what;
    int second;  // the column of the second 3 (the first lies in column 7, the grid's row 2 place 2)
    bool removed;
  };
  const Case cases[] = {
      {"left", 6, true},       {"right", 8, true},      {"above", 2, true},     {"below", 12, true},
      {"diagonal", 1, true},   {"diagonal", 13, true},  {"two apart", 9, false}, {"row end to row start", 5, false},
      {"two rows down", 17, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressGame f;
    std::vector<rules_test::PileSet> piles{{"C7", {H(3)}}, {"STOCK", {S(9)}}};
    piles.push_back({"C" + std::to_string(c.second), {S(3)}});
    f.Table("Monte Carlo", piles);
    f.Click(H(3));
    f.Click(S(3));
    if (c.removed) {
      EXPECT_EQ(f.Discard(), PileOf({H(3), S(3)}));
      EXPECT_EQ(f.Selection(), "");
      EXPECT_EQ(f.Beeps(), 0u);
      // No refill by itself: the stock press closes up.
      EXPECT_EQ(f.Stock(), PileOf({S(9)}));
    } else {
      EXPECT_EQ(f.Discard(), "");
      EXPECT_EQ(f.Selection(), PileOf({H(3)}));
      EXPECT_EQ(f.Beeps(), 1u);
    }
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  }
}

TEST(PressGames, MonteCarloStockPressClosesTheGapsThenRefills) {
  PressGame f;
  f.Table("Monte Carlo", {{"C2", {C(11)}}, {"C4", {D(12)}}, {"STOCK", {S(2), S(1)}}});
  f.Click(C(11));  // a selection that the close-up empties
  f.ClickStock();
  EXPECT_EQ(f.Column(1), PileOf({C(11)}));
  EXPECT_EQ(f.Column(2), PileOf({D(12)}));
  EXPECT_EQ(f.Column(3), PileOf({S(1)}));
  EXPECT_EQ(f.Column(4), PileOf({S(2)}));
  EXPECT_EQ(f.Column(5), "");
  EXPECT_EQ(f.Stock(), "");
  EXPECT_EQ(f.Selection(), "");
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  EXPECT_LT(f.DifferencesFromFreshTable(), 16);
  // With an empty stock and no gap before a card there is nothing to do.
  const size_t steps = f.rs.piles.undoSnapshots[0].size();
  f.ClickStock();
  EXPECT_EQ(f.Column(4), PileOf({S(2)}));
  EXPECT_EQ(f.rs.piles.undoSnapshots[0].size(), steps);
}

struct DiscardCase {
  const char* what;
  int rule;
  int discardTop;
  std::vector<int> column;  // column 1, top last
  int pressed;
  bool moved;
};

TEST(PressGames, DiscardGamesTakeTopCardsOneRankApart) {
  const DiscardCase cases[] = {
      {"Golf: a 4 on a 5", 2, H(5), {C(9), S(4)}, S(4), true},
      {"Golf: a 6 on a 5", 2, H(5), {D(6)}, D(6), true},
      {"Golf: a 5 on a 5", 2, H(5), {C(5)}, C(5), false},
      {"Golf: a covered 4", 2, H(5), {S(4), C(9)}, S(4), false},
      {"Golf: no Ace on a King", 2, H(13), {S(1)}, S(1), false},
      {"Golf: no King on an Ace", 2, H(1), {S(13)}, S(13), false},
      {"Golf: a Queen on a King", 2, H(13), {S(12)}, S(12), true},
      {"turning Golf: an Ace on a King", 15, H(13), {S(1)}, S(1), true},
      {"turning Golf: a King on an Ace", 15, H(1), {S(13)}, S(13), true},
      {"Black Hole: an Ace on a King", 12, H(13), {S(1)}, S(1), true},
      {"Black Hole: a King on an Ace", 12, S(1), {D(13)}, D(13), true},
      {"Black Hole: a 2 on an Ace", 12, S(1), {D(2)}, D(2), true},
      {"Black Hole: the top of a fan", 12, S(1), {C(9), C(8), D(2)}, D(2), true},
      {"Black Hole: a 3 on an Ace", 12, S(1), {D(3)}, D(3), false},
      {"Black Hole: a covered 2", 12, S(1), {D(2), C(8)}, D(2), false},
  };
  for (int look = 0; look < 3; ++look)
  for (const DiscardCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " look " + std::to_string(look));
    PressGame f;
    f.Shadows(look == 1);
    WriteSetting(f.rs.settings, sb::CardsAnimate, look == 2 ? "N" : "Y");
    f.Table(c.rule == 12 ? "Black Hole" : "Golf", {{"C1", c.column}, {"DISCARD", {c.discardTop}}, {"C2", {H(7)}}});
    f.rs.gameParams.Set(gp::SpecialRule, int16_t(c.rule));
    const auto dealt = f.TableCounts();
    f.Click(c.pressed);
    EXPECT_EQ(f.Where(c.pressed), c.moved ? "Waste" : "Fila1");
    EXPECT_EQ(TopCard(f.Discard()), c.moved ? c.pressed : c.discardTop);
    EXPECT_EQ(f.Beeps(), c.moved ? 0u : 1u);
    EXPECT_EQ(f.rs.gameObject.Word(mg::DraggedCard), 0);
    EXPECT_EQ(f.TableCounts(), dealt);
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
    EXPECT_LT(f.DifferencesFromFreshTable(), 16);
    if (c.rule == 12 && c.moved) {
      EXPECT_EQ(f.SoundNames().back(), "Eddy");
    }
  }
}

TEST(PressGames, BlackHoleAnswersAnyButtonButOnlyTheLeftMoves) {
  PressGame f;
  f.Table("Black Hole", {{"C1", {D(2)}}, {"C2", {D(9)}}, {"DISCARD", {S(1)}}});
  f.Click(D(2), kMiddleButton);
  EXPECT_EQ(f.Where(D(2)), "Fila1");
  EXPECT_EQ(f.Beeps(), 1u);
  f.Click(D(2));
  EXPECT_EQ(f.Where(D(2)), "Waste");
}

TEST(PressGames, AcesUpDiscardsACardWhoseSuitShowsHigher) {
  struct Case {
    const char* what;
    std::vector<int> c1, c2;
    int card;
    bool discarded;
  };
  const Case cases[] = {
      {"a lower heart", {H(4)}, {H(9)}, H(4), true},
      {"the higher heart", {H(4)}, {H(9)}, H(9), false},
      {"an Ace is highest", {H(13)}, {H(1)}, H(13), true},
      {"another suit", {H(4)}, {S(9)}, H(4), false},
      {"the higher card covered", {H(4)}, {H(9), C(2)}, H(4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressGame f;
    f.Table("Aces Up", {{"C1", c.c1}, {"C2", c.c2}, {"C3", {D(5)}}, {"C4", {C(6)}}, {"STOCK", {S(5), S(6), S(7), S(8)}}});
    const platform::Point to = f.Place("Dest1", 0);
    f.DragTo(c.card, to.x, to.y);
    EXPECT_EQ(f.Where(c.card), c.discarded ? "Dest1" : "Fila" + std::string(PileHoldsCard(PileOf(c.c1), c.card) ? "1" : "2"));
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  }
}

// Elevens: nine columns of one card; pairs of eleven, or Jack, Queen and King.
TEST(PressGames, ElevensSelectionsCompleteOrRefuseTheThirdCard) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    std::vector<int> discard;
    std::vector<int> selection;
    size_t beeps;
  };
  const Case cases[] = {
      {"5 and 6", {H(5), C(6)}, {H(5), C(6)}, {}, 0},
      {"Jack, Queen and King", {D(11), S(12), H(13)}, {D(11), S(12), H(13)}, {}, 0},
      {"a Jack while a 5 is selected", {H(5), D(11)}, {}, {H(5)}, 1},
      {"a second Jack", {D(11), C(11)}, {}, {D(11)}, 1},
      {"a third pip card", {H(5), D(5), C(6)}, {}, {H(5), D(5)}, 1},
      {"deselected without a beep", {H(5), H(5)}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressGame f;
    f.Table("Elevens", {{"C1", {H(5)}}, {"C2", {C(6)}}, {"C3", {D(11)}}, {"C4", {S(12)}}, {"C5", {H(13)}},
                        {"C6", {C(11)}}, {"C7", {D(5)}}, {"C8", {S(2)}}, {"C9", {S(3)}},
                        {"STOCK", {D(7), D(8), D(9)}}});
    const auto dealt = f.TableCounts();
    for (int card : c.clicks) f.Click(card);
    EXPECT_EQ(f.Discard(), PileOf(c.discard));
    EXPECT_EQ(f.Selection(), PileOf(c.selection));
    EXPECT_EQ(f.Beeps(), c.beeps);
    EXPECT_EQ(f.TableCounts(), dealt);
    // The emptied columns were refilled from the stock, the stock's top first.
    EXPECT_EQ(CellCount(f.Stock()), 3 - c.discard.size());
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(CellCount(f.Column(n)), 1u) << n;
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  }
}

TEST(PressGames, ARemovalSwallowsInputAndLeavesOneUndoStep) {
  PressGame f;
  f.Table("Elevens", {{"C1", {H(5)}}, {"C2", {C(6)}}, {"C3", {D(11)}}, {"STOCK", {D(7), D(8)}}});
  const size_t steps = f.rs.piles.undoSnapshots[0].size();
  f.Click(H(5));
  f.Click(C(6));
  EXPECT_EQ(f.rs.piles.undoSnapshots[0].size(), steps + kStockGroupSize);
  // The step keeps the selection out of the record.
  const std::vector<std::string>& calls = f.mainWindow.calls;
  const auto install = std::find(calls.begin(), calls.end(), "install block filter");
  ASSERT_NE(install, calls.end());
  EXPECT_NE(std::find(install, calls.end(), "restore saved hook"), calls.end());
  EXPECT_EQ(f.mainWindow.filter, "saved");
  EXPECT_EQ(f.Column(1), PileOf({D(8)}));
  EXPECT_EQ(f.Column(2), PileOf({D(7)}));
}

// Memory: four rows of six face-down cards, pairs of equal rank.
struct MemoryGame : PressGame {
  std::vector<int> cards;
  MemoryGame() {
    // Ranks 1..12 twice: row r holds 6 cards.
    for (int rank = 1; rank <= 12; ++rank) cards.push_back(H(rank));
    for (int rank = 12; rank >= 1; --rank) cards.push_back(S(rank, 2));
    std::vector<rules_test::PileSet> piles;
    for (int r = 0; r < 4; ++r) {
      std::vector<int> row;
      for (int k = 0; k < 6; ++k) row.push_back(-cards[size_t(r * 6 + k)]);
      piles.push_back({"C" + std::to_string(r + 1), row});
    }
    Table("Memory", piles);
    rs.gameObject.SetWord(mg::MemoryMisses, 0);
  }
  bool FaceDown(int card) const { return IsCardFaceDown(rs.cardTable, card); }
};

TEST(PressGames, MemoryPlayedToItsResultWithTheVirtualClock) {
  MemoryGame f;
  const auto dealt = f.TableCounts();
  // A miss: both cards turn back after 200 ms each.
  const int64_t waited = f.clock.waitedMs;
  f.Click(H(1));
  EXPECT_FALSE(f.FaceDown(H(1)));
  f.Click(H(2));
  EXPECT_TRUE(f.FaceDown(H(1)));
  EXPECT_TRUE(f.FaceDown(H(2)));
  EXPECT_EQ(f.rs.gameObject.Word(mg::MemoryMisses), 1);
  EXPECT_GE(f.clock.waitedMs - waited, 400);
  // Pressing a face-up card turns nothing.
  f.Click(H(3));
  f.Click(H(3));
  EXPECT_FALSE(f.FaceDown(H(3)));
  f.Click(S(3, 2));
  EXPECT_EQ(f.Discard(), PileOf({H(3), S(3, 2)}));
  // The pairs leave empty slots: the other cards keep their places.
  EXPECT_EQ(f.Column(1), PileOf({H(1), H(2), 0, H(4), H(5), H(6)}));
  EXPECT_TRUE(f.Running());
  for (int rank : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    f.Click(H(rank));
    f.Click(S(rank, 2));
  }
  EXPECT_EQ(CellCount(f.Discard()), 24u);
  EXPECT_EQ(f.TableCounts(), dealt);
  // -52 less one miss plus 7 a pair: 31, above the winning score of 26.
  EXPECT_EQ(f.rs.gameObject.Word(mg::MemoryMisses), 1);
  EXPECT_FALSE(f.Running());
  EXPECT_TRUE(f.mainWindow.Called("memory dialog won"));
}

TEST(PressGames, MemoryLostWithTooManyMisses) {
  MemoryGame f;
  for (int miss = 0; miss < 7; ++miss) {
    f.Click(H(1));
    f.Click(H(2));
  }
  for (int rank = 1; rank <= 12; ++rank) {
    f.Click(H(rank));
    f.Click(S(rank, 2));
  }
  EXPECT_FALSE(f.Running());
  EXPECT_TRUE(f.mainWindow.Called("memory dialog lost"));
}

TEST(PressGames, MemoryPairRulesAndCounts) {
  struct Case {
    int rule;
    int a, b;
    bool match;
  };
  const Case cases[] = {{37, H(12), H(12, 2), true}, {37, H(12), S(12), false}, {37, H(12), S(12, 2), false},
                        {39, H(12), S(12), true},    {39, H(12), S(11), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
    PressGame f;
    f.Table("Memory", {{"C1", {-c.a, -H(1)}}, {"C2", {-c.b, -H(2)}}});
    f.rs.gameParams.Set(gp::SpecialRule, int16_t(c.rule));
    f.Click(c.a);
    f.Click(c.b);
    EXPECT_EQ(f.Discard(), c.match ? PileOf({c.a, c.b}) : "");
    EXPECT_EQ(f.rs.gameObject.Word(mg::MemoryMisses), c.match ? 0 : 1);
  }
}

TEST(PressGames, MemorySequenceGame) {
  PressGame f;
  f.Table("Memory", {{"C1", {-H(1), -S(2), -D(4)}}, {"C2", {-C(2), -H(3)}}});
  f.rs.gameParams.Set(gp::SpecialRule, 36);
  f.rs.gameObject.SetWord(mg::MemoryMisses, 0);
  f.Click(H(1));
  EXPECT_EQ(MemorySequenceLength(f.engine, ""), 1);
  f.Click(S(2));
  EXPECT_EQ(MemorySequenceLength(f.engine, ""), 2);
  f.Click(D(4));
  EXPECT_EQ(f.rs.piles.reservePiles[0], "");
  EXPECT_EQ(f.rs.gameObject.Word(mg::MemoryMisses), 1);
  for (int card : {H(1), S(2), D(4)}) EXPECT_TRUE(IsCardFaceDown(f.rs.cardTable, card));
  // A 2 first is a miss at once.
  f.Click(C(2));
  EXPECT_EQ(f.rs.gameObject.Word(mg::MemoryMisses), 2);
  EXPECT_TRUE(IsCardFaceDown(f.rs.cardTable, C(2)));
}

TEST(PressGames, MemoryMatchCount) {
  PressGame f;
  f.LoadGame("Memory");
  for (int n = 1; n <= 10; ++n) {
    rules_test::SetPile(f.rs, {"F" + std::to_string(n), {H(n)}});
    rules_test::SetPile(f.rs, {"C" + std::to_string(n), {n % 2 ? H(n, 2) : S(n)}});
  }
  EXPECT_EQ(CountMemoryMatches(f.rs), 5);
  f.rs.piles.tableauPiles[2].clear();
  EXPECT_EQ(CountMemoryMatches(f.rs), 0);
}

// The selection rules of the adding games, on a table of single cards in columns 1 to 9 (and 21
// to 23): the clicks, then how many cards went and how many clicks beeped.
TEST(PressGames, SelectionRulesCompleteOrRefuse) {
  struct Case {
    const char* what;
    int rule, target;
    std::vector<int> clicks;
    size_t removed, beeps;
  };
  // Columns 1..9: H7 H3 S13 S12 C4 C5 D6 D11 D9; then C13 H13 D13 D10 H1 S10; column 21 S9,
  // 23 the second deck's D9, 24 C9.
  const Case cases[] = {
      {"20: 7 and 3", 20, 0, {H(7), H(3)}, 2, 0},
      {"20: a King alone is not yet complete", 20, 0, {S(13)}, 0, 0},
      {"20: King and Queen", 20, 0, {S(13), S(12)}, 2, 0},
      {"15: 7, 5 and 3", 1, 15, {H(7), C(5), H(3)}, 3, 0},
      {"15: a 10 while a 7 is selected", 1, 15, {H(7), D(10)}, 0, 1},
      {"15: four Kings", 1, 15, {S(13), C(13), H(13), D(13)}, 4, 0},
      {"10: 6 and 4", 1, 10, {D(6), C(4)}, 2, 0},
      {"18: an Ace alone", 18, 18, {H(1)}, 1, 0},
      {"18: Jack, 9, 5 and 4", 18, 18, {D(11), D(9), C(5), C(4)}, 4, 0},
      {"18: a rank twice", 18, 18, {D(11), D(9), S(9)}, 0, 1},
      {"26: 5 and 6", 26, 0, {C(5), D(6)}, 2, 0},
      {"26: a Queen while a 4 is selected", 26, 0, {C(4), S(12)}, 0, 1},
      {"41: Queen, 7 and 5", 41, 0, {S(12), H(7), C(5)}, 3, 0},
      {"41: a second court card", 41, 0, {S(12), D(11)}, 0, 1},
      {"7: 13 from a King alone", 7, 13, {S(13)}, 1, 0},
      {"7: a third card", 7, 13, {H(3), C(4), C(5)}, 0, 1},
      {"23: always refused", 23, 0, {H(7)}, 0, 1},
      {"21: two cards stand, a third beeps", 21, 0, {H(7), H(3), S(13)}, 0, 1},
      {"45: an Ace refused", 45, 0, {H(1)}, 0, 1},
      {"47: columns 13 and 15", 47, 0, {D(10), S(10)}, 2, 0},
      {"47: columns 21 and 23", 47, 0, {S(9), D(9) + 52}, 0, 1},
      {"47: columns 21 and 24", 47, 0, {S(9), C(9)}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressGame f;
    f.Table("Monte Carlo", {{"C1", {H(7)}}, {"C2", {H(3)}}, {"C3", {S(13)}}, {"C4", {S(12)}}, {"C5", {C(4)}},
                            {"C6", {C(5)}}, {"C7", {D(6)}}, {"C8", {D(11)}}, {"C9", {D(9)}}, {"C10", {C(13)}},
                            {"C11", {H(13)}}, {"C12", {D(13)}}, {"C13", {D(10)}}, {"C14", {H(1)}},
                            {"C15", {S(10)}}, {"C21", {S(9)}}, {"C23", {D(9) + 52}}, {"C24", {C(9)}},
                            {"STOCK", {S(1), S(2), S(4), S(5)}}});
    f.rs.gameParams.Set(gp::SpecialRule, int16_t(c.rule));
    f.rs.gameParams.Set(gp::SelectionGame, int16_t(c.target == 0 ? 1 : c.target));
    const auto dealt = f.TableCounts();
    for (int card : c.clicks) f.Click(card);
    // Rule 47 clears on from the pair's columns: at least the pair goes.
    if (c.rule == 47) {
      EXPECT_GE(CellCount(f.Discard()), c.removed);
    } else {
      EXPECT_EQ(CellCount(f.Discard()), c.removed);
    }
    EXPECT_EQ(f.Beeps(), c.beeps);
    EXPECT_EQ(f.TableCounts(), dealt);
    EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  }
}

// The grid removal lists column-1 cards and deletes them with the slot in front after the loop;
// a selected card from another pile leaves that pile, never the discard pile.
TEST(PressGames, GridRemovalTakesEachCardFromItsOwnPile) {
  PressGame f;
  f.Table("Elevens", {{"C1", {0, H(5), 0, D(4)}}, {"R1", {S(6)}}, {"STOCK", {D(7)}}});
  f.rs.gameParams.Set(gp::TableauFanType, 8);
  f.rs.gameParams.Set(gp::ReserveCount, 1);
  f.rs.piles.foundationPiles[0] = PileOf({H(5), S(6), D(4)});
  const auto dealt = f.TableCounts();
  EXPECT_TRUE(ExecuteMove(f.engine, 0, "Selezionate_Dest"));
  EXPECT_EQ(f.Column(1), "");
  EXPECT_EQ(f.rs.piles.reservePiles[0], "");
  EXPECT_EQ(f.Discard(), PileOf({H(5), S(6), D(4)}));
  EXPECT_EQ(f.TableCounts(), dealt);
}

TEST(PressGames, AJumpRemovesTheJumpedCardOnlyBetweenColumns) {
  PressGame f;
  f.Table("Monte Carlo", {{"C1", {}}, {"C2", {S(7)}}, {"C3", {H(5)}}, {"WASTE", {D(9)}}});
  f.rs.gameParams.Set(gp::GridWidth, 4);
  const size_t steps = f.rs.piles.undoSnapshots[0].size();
  // From the waste, the discard pile or nowhere there is no jump.
  for (int source : {0, kPileCodeWaste, kPileCodeStock, 41}) EXPECT_FALSE(RemoveNeighbourPair(f.engine, source, 0));
  EXPECT_EQ(f.Column(2), PileOf({S(7)}));
  // From column 3 (position 2) onto position 0 over position 1.
  EXPECT_TRUE(RemoveNeighbourPair(f.engine, 3, 0));
  EXPECT_EQ(f.Column(2), "");
  EXPECT_EQ(f.Discard(), PileOf({S(7)}));
  EXPECT_EQ(f.rs.piles.undoSnapshots[0].size(), steps);  // folded into the player's move
}

}  // namespace
