#include <gtest/gtest.h>

#include <algorithm>

#include "deal_test_support.h"
#include "engine/deal.h"

namespace {

using namespace deal_testing;
using V = std::vector<int>;

TEST_F(DealTest, CodedColumnsGoFirstThenStockWasteAndCountedColumns) {
  P(gp::TableauCount, 2);
  Row(gp::TableauDealCounts, {1005, 5});
  Row(gp::TableauFaceUpCounts, {1, 0});
  P(gp::StockDealCount, 3);
  P(gp::StockFaceDown, 1);
  P(gp::WasteDealCount, 2);
  ASSERT_TRUE(Deal());

  EXPECT_EQ(Cards(Col(1)), V{31});  // the first 5 from the front, taken before the stock
  EXPECT_EQ(Faces(Col(1)), "1");
  EXPECT_EQ(Cards(Stock()), (V{2, 43, 4}));
  EXPECT_EQ(Faces(Stock()), "000");
  EXPECT_EQ(Cards(Waste()), (V{20, 27}));
  EXPECT_EQ(Faces(Waste()), "11");
  EXPECT_EQ(Cards(Col(2)), (V{45, 29, 6, 36, 22}));
  EXPECT_EQ(Faces(Col(2)), "00000");
  EXPECT_EQ(scoring.computed, 1);
}

TEST_F(DealTest, FaceUpPatterns) {
  const struct {
    int pattern;
    const char* faces;
  } cases[] = {{1, "0001"}, {3, "0111"}, {9, "1111"}, {0, "0000"}, {-1, "1010"}, {-2, "0101"}, {-3, "1000"}, {-4, "0000"}};
  P(gp::TableauCount, 1);
  P(gp::ReserveCount, 1);
  Row(gp::TableauDealCounts, {4});
  Row(gp::ReserveDealCounts, {4});
  for (const auto& c : cases) {
    Row(gp::TableauFaceUpCounts, {c.pattern});
    Row(gp::ReserveFaceUpCounts, {c.pattern});
    ASSERT_TRUE(Deal());
    EXPECT_EQ(Faces(Col(1)), c.faces) << c.pattern;
    EXPECT_EQ(Faces(Res(1)), c.faces) << c.pattern;
  }
}

TEST_F(DealTest, StockFacesFollowStockFaceDown) {
  P(gp::StockDealCount, 52);
  P(gp::StockFaceDown, 1);
  ASSERT_TRUE(Deal());
  EXPECT_EQ(Faces(Stock()), std::string(52, '0'));
  P(gp::StockFaceDown, 0);
  ASSERT_TRUE(Deal());
  EXPECT_EQ(Faces(Stock()), std::string(52, '1'));
  EXPECT_EQ(Cards(Stock()), Deal0());
}

TEST_F(DealTest, RankCodesAndJokerCodes) {
  P(gp::TableauCount, 4);
  P(gp::HasJokers, 1);
  P(gp::JokerCount, 2);
  // 1013: the first King; 1100: the first joker; 1502: joker 106, face up; 1501 twice: joker
  // 105 only once.
  Row(gp::TableauDealCounts, {1013, 1502, 1501, 1501});
  ASSERT_TRUE(Deal());
  ASSERT_EQ(CellCount(Col(1)), 1u);
  EXPECT_EQ(CardRank(CellValue(Col(1), 0)), 13);
  EXPECT_EQ(Cards(Col(2)), V{106});
  EXPECT_EQ(Faces(Col(2)), "1");
  EXPECT_EQ(Cards(Col(3)), V{105});
  EXPECT_TRUE(Col(4).empty());
  EXPECT_TRUE(report.added.empty());

  // Without jokers in the deck the joker is placed all the same.
  P(gp::HasJokers, 0);
  Row(gp::TableauDealCounts, {1100, 1503, 0, 0});
  ASSERT_TRUE(Deal());
  EXPECT_TRUE(Col(1).empty());
  EXPECT_EQ(Cards(Col(2)), V{107});
  EXPECT_EQ(report.added, V{107});

  // 1100 takes the jokers the deck holds, in deck order, face down; none is left for the third.
  P(gp::HasJokers, 1);
  Row(gp::TableauDealCounts, {1100, 1100, 1100, 0});
  Row(gp::TableauFaceUpCounts, {0, 0, 0, 0});
  ASSERT_TRUE(Deal());
  EXPECT_EQ(Cards(Col(1)), V{105});
  EXPECT_EQ(Cards(Col(2)), V{106});
  EXPECT_EQ(Faces(Col(1)) + Faces(Col(2)), "00");
  EXPECT_TRUE(Col(3).empty());
}

TEST_F(DealTest, CountsBeyondTheDeckDealWhatIsLeft) {
  P(gp::TableauCount, 2);
  Row(gp::TableauDealCounts, {40, 40});
  P(gp::WasteDealCount, 5);
  P(gp::DiscardDealCount, 900);
  ASSERT_TRUE(Deal());
  EXPECT_EQ(CellCount(Waste()), 5u);
  EXPECT_EQ(CellCount(Col(1)), 40u);
  EXPECT_EQ(CellCount(Col(2)), 7u);
  EXPECT_TRUE(Discard().empty());
  EXPECT_TRUE(report.leftOut.empty());
}

TEST_F(DealTest, PilesTheGameDoesNotHaveGetNothing) {
  P(gp::TableauCount, 2);
  P(gp::ReserveCount, 1);
  P(gp::FoundationCount, 1);
  FillRow(gp::TableauDealCounts, 1);
  FillRow(gp::ReserveDealCounts, 1);
  Row(gp::FoundationStartCards, {0, 20});
  P(gp::FoundationBaseMode, 2);
  ASSERT_TRUE(Deal());
  EXPECT_FALSE(Col(2).empty());
  EXPECT_TRUE(Col(3).empty());
  EXPECT_FALSE(Res(1).empty());
  EXPECT_TRUE(Res(2).empty());
  EXPECT_FALSE(Found(1).empty());
  EXPECT_TRUE(Found(2).empty());
}

TEST_F(DealTest, NoDeckNoDeal) {
  for (int cardCount : {0, 60}) {
    P(gp::CardCount, cardCount);
    P(gp::StockDealCount, 10);
    EXPECT_FALSE(Deal()) << cardCount;
    EXPECT_TRUE(Stock().empty());
  }
  EXPECT_EQ(scoring.computed, 0);
  ASSERT_EQ(dialogs.boxes.size(), 1u);  // the generator's own message for 60 cards
  EXPECT_EQ(dialogs.boxes[0].text, "Error 01 - fnGameNumberCardsArray");
  // Jokers make no deck of a bad card count either: the deal is refused, not a game of jokers.
  P(gp::CardCount, 60);
  P(gp::HasJokers, 1);
  P(gp::JokerCount, 4);
  EXPECT_FALSE(Deal());
  EXPECT_TRUE(Stock().empty());
  EXPECT_EQ(scoring.computed, 0);
}

TEST_F(DealTest, FoundationStartCodes) {
  const struct {
    const char* what;
    V codes;
    V cards;  // the bottom card of each foundation, 0 none
    V bases;
  } cases[] = {
      {"Aces out", {1, 1, 1, 1}, {1, 14, 27, 40}, {1, 1, 1, 1}},
      {"front card", {20, 20}, {2, 43}, {2, 4}},
      {"suits apart", {21, 21, 21, 21}, {2, 43, 20, 27}, {2, 4, 7, 1}},
      {"ranks apart, no King", {22, 22, 22}, {2, 43, 20}, {2, 4, 7}},
      {"ranks 1 to 4", {51, 52, 53, 54}, {27, 2, 29, 43}, {1, 2, 3, 4}},
      {"front plus 13n", {91, 91}, {15, 28}, {2, 2}},
      {"fixed card", {140, 113}, {40, 13}, {1, 13}},
      {"Kings then Aces", {95, 95, 95, 95, 95, 95, 95, 95}, {13, 26, 39, 52, 1, 14, 27, 40}, {13, 13, 13, 13, 1, 1, 1, 1}},
      {"copy of foundation 1", {1, 92}, {1, 0}, {1, 1}},
      {"twice the same card", {105, 105}, {5, 0}, {5, 9}},
      {"outside the codes", {0, 100, -3, 209}, {0, 0, 0, 0}, {9, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    P(gp::FoundationCount, int(c.codes.size()));
    FillRow(gp::FoundationStartCards, 0);
    FillRow(gp::FoundationBaseCodes, 9);
    FillRow(gp::FoundationBuildCodes, 4);  // nothing moves at deal time
    int n = 1;
    for (int code : c.codes) P(gp::FoundationStartCards(n++), code);
    P(gp::StockDealCount, 100);
    ASSERT_TRUE(Deal());
    V cards, bases;
    for (n = 1; n <= int(c.codes.size()); ++n) {
      cards.push_back(CellValue(Found(n), 0));
      bases.push_back(Base(n));
      EXPECT_LE(CellCount(Found(n)), 1u) << c.what;
    }
    EXPECT_EQ(cards, c.cards) << c.what;
    EXPECT_EQ(bases, c.bases) << c.what;
    // A start card leaves the deck: the stock holds every other card.
    EXPECT_EQ(CellCount(Stock()) + std::count_if(cards.begin(), cards.end(), [](int x) { return x > 0; }), 52u)
        << c.what;
    EXPECT_TRUE(report.added.empty()) << c.what;
  }
}

TEST_F(DealTest, FoundationBaseModes) {
  const struct {
    int mode;
    int foundations;
    V bottoms;
    V bases;
    int jokers = 0;  // with four jokers deal 0 starts with joker 107
  } cases[] = {
      {1, 2, {2, 0}, {2, 2}},
      {2, 4, {2, 43, 4, 20}, {2, 2, 2, 2}},
      {4, 8, {2, 0, 0, 0, 0, 0, 0, 0}, {9, 2, 2, 2, 3, 3, 3, 3}},
      {5, 4, {2, 15, 28, 41}, {2, 2, 2, 2}},
      {6, 4, {2, 0, 0, 0}, {2, 1, 13, 12}},
      // A joker gives -2 in modes 1 and 5 (and no further card matches it), its rank 100 in mode 2.
      {1, 2, {107, 0}, {-2, -2}, 4},
      {2, 2, {107, 27}, {100, 100}, 4},
      {5, 3, {107, 0, 0}, {-2, -2, -2}, 4},
  };
  for (const auto& c : cases) {
    P(gp::HasJokers, c.jokers > 0 ? 1 : 0);
    P(gp::JokerCount, c.jokers);
    FillRow(gp::FoundationBaseCodes, 9);
    FillRow(gp::FoundationBuildCodes, 4);
    P(gp::FoundationCount, c.foundations);
    P(gp::FoundationBaseMode, c.mode);
    ASSERT_TRUE(Deal());
    V bottoms, bases;
    for (int n = 1; n <= c.foundations; ++n) {
      bottoms.push_back(CellValue(Found(n), 0));
      bases.push_back(Base(n));
      EXPECT_EQ(Faces(Found(n)), Found(n).empty() ? "" : "1");
    }
    EXPECT_EQ(bottoms, c.bottoms) << c.mode;
    EXPECT_EQ(bases, c.bases) << c.mode;
    if (c.mode == 1 || c.mode == 5) {
      EXPECT_EQ(Base(16), c.bases[0]) << c.mode;  // all sixteen
    }
  }
}

TEST_F(DealTest, BaseModeFiveRunsBeforeThePileDeals) {
  P(gp::FoundationCount, 4);
  P(gp::FoundationBaseMode, 5);
  FillRow(gp::FoundationBuildCodes, 4);
  P(gp::DiscardStartCard, 102);  // the 2 of hearts, already on foundation 1
  P(gp::TableauCount, 1);
  Row(gp::TableauDealCounts, {100});
  ASSERT_TRUE(Deal());
  EXPECT_TRUE(Discard().empty());
  EXPECT_EQ(CellCount(Col(1)), 48u);
  for (int c : Cards(Col(1))) EXPECT_NE(CardRank(c), 2);
}

TEST_F(DealTest, BaseModeThreeReadsTheReserves) {
  P(gp::FoundationCount, 12);  // more foundations than reserves exist
  P(gp::ReserveCount, 2);
  Row(gp::ReserveDealCounts, {1, 1});
  FillRow(gp::FoundationBaseCodes, 9);
  P(gp::FoundationBaseMode, 3);
  ASSERT_TRUE(Deal());
  EXPECT_EQ(Cards(Res(1)), V{2});
  EXPECT_EQ(Cards(Res(2)), V{43});
  EXPECT_EQ(Base(1), 3);
  EXPECT_EQ(Base(2), 5);
  EXPECT_EQ(Base(3), 9);
  EXPECT_EQ(Base(12), 9);
}

TEST_F(DealTest, OtherFoundationSteps) {
  // Rising start cards (97), the doubled upper half (rule 50), the tableau's base 91 and the
  // first card to foundation 1.
  P(gp::FoundationCount, 8);
  FillRow(gp::FoundationBuildCodes, 4);
  FillRow(gp::FoundationBaseCodes, 9);
  P(gp::FoundationStartCards(1), 97);
  P(gp::SpecialRule, 50);
  P(gp::TableauBaseCodes(3), 91);
  P(gp::TableauBaseCodes(4), 7);
  P(gp::FirstCardToFoundation, 1);
  ASSERT_TRUE(Deal());
  // The first 2, 3, ... 9 of the deck.
  V bottoms, bases;
  for (int n = 1; n <= 8; ++n) {
    bottoms.push_back(CellValue(Found(n), 0));
    bases.push_back(Base(n));
  }
  EXPECT_EQ(bottoms, (V{2, 29, 43, 31, 45, 20, 47, 22}));
  // Foundations 5 to 8 start at twice the ranks of 1 to 4, less 13 above 13.
  EXPECT_EQ(bases, (V{2, 3, 4, 5, 4, 6, 8, 10}));
  EXPECT_EQ(s.gameParams[gp::TableauBaseCodes(3)], 1);
  EXPECT_EQ(s.gameParams[gp::TableauBaseCodes(4)], 7);
  EXPECT_EQ(Cards(Found(1)), (V{2, 4}));  // the deck's front card on top
}

TEST_F(DealTest, DiscardStartAndDiscardDeal) {
  P(gp::DiscardStartCard, 140);
  P(gp::DiscardDealCount, 2);
  ASSERT_TRUE(Deal());
  EXPECT_EQ(Cards(Discard()), (V{40, 2, 43}));
  EXPECT_EQ(Faces(Discard()), "111");
}

// MoveDealtCardsToFoundations over piles set up by hand.
class DealtCardsTest : public DealTest {
 protected:
  DealtCardsTest() {
    P(gp::FoundationCount, 4);
    P(gp::TableauCount, 3);
    FillRow(gp::FoundationBaseCodes, 1);
    FillRow(gp::FoundationDirections, 1);
    FillRow(gp::FoundationBuildCodes, 0);  // up in suit from the Ace
  }
  void Move(int startCode, int byColumn = 0) {
    P(gp::FoundationStartCards(1), startCode);
    P(gp::DealByColumn, byColumn);
    DealContext deal(s, scoring, nullptr);
    MoveDealtCardsToFoundations(deal);
  }
};

TEST_F(DealtCardsTest, CardsAnywhereInAColumnGoAndTheCellIsLookedAtAgain) {
  Found(1) = Pile({1});
  Col(1) = Pile({2, 3, 20});
  Move(93);
  EXPECT_EQ(Cards(Found(1)), (V{1, 2, 3}));
  EXPECT_EQ(Cards(Col(1)), V{20});
  EXPECT_EQ(Faces(Found(1)), "111");
  EXPECT_EQ(scoring.units, 2);
}

TEST_F(DealtCardsTest, ScanOrderByRowsOrByColumns) {
  for (int byColumn : {0, 1}) {
    s.piles.Clear();
    Found(1) = Pile({1});
    Col(1) = Pile({20, 2});
    Col(2) = Pile({3});
    Move(93, byColumn);
    // By rows the 3 is passed before the 2 under it went.
    EXPECT_EQ(Cards(Found(1)), byColumn ? (V{1, 2, 3}) : (V{1, 2})) << byColumn;
  }
}

TEST_F(DealtCardsTest, ColumnNumberNamesTheFoundation) {
  Found(1) = Pile({1});
  Found(2) = Pile({14});
  Col(1) = Pile({15});  // fits foundation 2 only
  Col(2) = Pile({2});   // fits foundation 1 only
  Col(3) = Pile({16});  // no foundation 3 card; column 3 has its foundation, column 5 would not
  Move(94);
  EXPECT_EQ(Cards(Col(1)), V{15});
  EXPECT_EQ(Cards(Col(2)), V{2});
  P(gp::TableauCount, 6);
  Col(1) = Pile({2});
  Col(2) = Pile({15});
  Col(6) = Pile({3});  // column 6 has no foundation of its number
  Move(94);
  EXPECT_TRUE(Col(1).empty());
  EXPECT_TRUE(Col(2).empty());
  EXPECT_EQ(Cards(Col(6)), V{3});
}

TEST_F(DealtCardsTest, GroupOffersOfStartCode95) {
  P(gp::FoundationCount, 8);
  P(gp::TableauCount, 5);
  for (int byColumn : {0, 1}) {
    s.piles.Clear();
    Found(5) = Pile({53});
    Col(1) = Pile({54});  // group 0: foundations 1 to 4 only
    Col(5) = Pile({2});   // by rows group 4 (foundations 1 to 8), by columns group 0
    Move(95, byColumn);
    EXPECT_EQ(Cards(Col(1)), V{54});
    EXPECT_EQ(Col(5).empty(), byColumn == 0) << byColumn;
  }
}

TEST_F(DealtCardsTest, OtherStartCodesMoveNothing) {
  Found(1) = Pile({1});
  Col(1) = Pile({2});
  Move(0);
  EXPECT_EQ(Cards(Col(1)), V{2});
}

TEST_F(DealtCardsTest, TableauAcesAreReplacedFromTheStockThenTheWaste) {
  Col(1) = Pile({1, 20});
  Col(2) = Pile({14});
  Col(3) = Pile({27});
  Stock() = Pile({30});
  Waste() = Pile({31, 32});
  DealContext deal(s, scoring, nullptr);
  MoveTableauAcesToFoundations(deal);
  EXPECT_EQ(Cards(Found(1)), V{1});
  EXPECT_EQ(Cards(Found(2)), V{14});
  EXPECT_EQ(Cards(Found(3)), V{27});
  EXPECT_EQ(Cards(Col(1)), (V{20, 30}));
  EXPECT_EQ(Cards(Col(2)), V{32});
  EXPECT_EQ(Cards(Col(3)), V{31});
  EXPECT_EQ(Faces(Col(2)), "1");
  EXPECT_TRUE(Stock().empty());
  EXPECT_TRUE(Waste().empty());
  EXPECT_EQ(scoring.units, 3);
}

TEST_F(DealtCardsTest, AnAceWithoutReplacementLeavesTheCellToTheCardAbove) {
  Col(1) = Pile({1, 14, 2});
  DealContext deal(s, scoring, nullptr);
  MoveTableauAcesToFoundations(deal);
  EXPECT_EQ(Cards(Found(1)), V{1});
  EXPECT_EQ(Cards(Found(2)), V{14});
  EXPECT_EQ(Cards(Col(1)), V{2});
}

TEST_F(DealtCardsTest, DealTimeMovesAddScoreBeforeTheFinalScore) {
  P(gp::FoundationStartCards(1), 93);
  P(gp::TableauCount, 1);
  Row(gp::TableauDealCounts, {52});
  Row(gp::TableauFaceUpCounts, {52});
  ASSERT_TRUE(Deal());
  // Foundation 1 starts with the Ace of hearts; the column is scanned from its bottom, and a
  // card goes wherever it fits.
  EXPECT_EQ(Found(1), Pile({1, 2, 3}));
  EXPECT_EQ(Found(2), Pile({27, 28}));
  EXPECT_EQ(Found(3), Pile({40, 41}));
  EXPECT_EQ(Found(4), Pile({14}));
  const int onFoundations = 8;
  EXPECT_EQ(scoring.units, onFoundations - 1);
  EXPECT_EQ(int(CellCount(Col(1))), 52 - onFoundations);
  EXPECT_EQ(scoring.computed, 1);
}

}  // namespace
