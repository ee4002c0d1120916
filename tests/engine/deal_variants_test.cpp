#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "deal_test_support.h"
#include "engine/deal_generator.h"
#include "engine/deal_variants.h"
#include "platform/random.h"

namespace {

using namespace deal_testing;
using V = std::vector<int>;

class VariantTest : public DealTest {
 protected:
  // Columns of one card each, as the puzzles deal them.
  void OneCardColumns(int columns) {
    P(gp::TableauCount, columns);
    FillRow(gp::TableauDealCounts, 0);
    for (int n = 1; n <= columns; ++n) P(gp::TableauDealCounts(n), 1);
  }
  // The deck after the filter of the current variant.
  V Filtered() {
    DealContext deal(s, scoring, nullptr);
    DealVariantDeckFilter(deal);
    V out;
    for (int i = 0; i < deal.Size(); ++i) out.push_back(deal.CardAt(i));
    return out;
  }
  // Runs the step after the deal over piles set up by hand, with the given deck left.
  void AfterDeal(int variant, DeckList rest) {
    P(gp::DealVariant, variant);
    DealContext deal(s, scoring, &report);
    deal.SetDeck(rest);
    DealVariantAfterDeal(deal);
    deal.Finish();
  }
};

TEST_F(VariantTest, Variant9KeepsTheLowHeartsAndClubsAndEmptiesTheHighestColumn) {
  for (int columns : {10, 20}) {
    OneCardColumns(columns);
    P(gp::DealVariant, 9);
    ASSERT_TRUE(Deal());
    const int highest = columns == 10 ? 10 : 33;
    std::set<int> dealt;
    int empty = 0;
    for (int n = 1; n <= columns; ++n) {
      if (Col(n).empty()) ++empty;
      else dealt.insert(CellValue(Col(n), 0));
    }
    EXPECT_EQ(empty, 1) << columns;
    EXPECT_EQ(report.leftOut.back(), highest) << columns;
    std::set<int> expected;
    for (int c = 1; c <= std::min(columns, 13); ++c) expected.insert(c);
    for (int c = 27; c <= columns + 13; ++c) expected.insert(c);
    expected.erase(highest);
    EXPECT_EQ(dealt, expected) << columns;
  }
}

TEST_F(VariantTest, Variant11OneCardPerRank) {
  P(gp::CardCount, 104);
  P(gp::TableauCount, 8);
  P(gp::DealVariant, 11);
  DeckList full;
  fnGameNumberCardsArray(full, "0000000000000", s.gameParams);
  V expected;
  std::set<int> ranks;
  for (const std::string& cell : full) {
    const int c = CellValue(cell, 0);
    if (CardRank(c) <= 8 && ranks.insert(CardRank(c)).second) expected.push_back(c);
  }
  EXPECT_EQ(Filtered(), expected);
  EXPECT_EQ(expected.size(), 8u);
}

TEST_F(VariantTest, Variant12FixedSelections) {
  const struct {
    int cardCount, columns;
    size_t kept;
  } cases[] = {{104, 3, 12}, {104, 4, 24}, {104, 7, 40}, {52, 3, 6}, {52, 4, 12}, {52, 5, 20}};
  P(gp::DealVariant, 12);
  for (const auto& c : cases) {
    P(gp::CardCount, c.cardCount);
    P(gp::TableauCount, c.columns);
    const V kept = Filtered();
    EXPECT_EQ(kept.size(), c.kept) << c.cardCount << " " << c.columns;
    // The Ace and 5 of hearts, the 2 of diamonds, the 3 of clubs and the 4 of spades always.
    for (int card : {1, 5, 15, 29, 43}) EXPECT_NE(std::find(kept.begin(), kept.end(), card), kept.end());
  }
}

TEST_F(VariantTest, Variant14OneSuitAceToNine) {
  P(gp::DealVariant, 14);
  EXPECT_EQ(Filtered(), (V{2, 4, 6, 8, 1, 3, 5, 7, 9}));  // the front card is a heart
  // Where the suit lacks a rank, every card of that rank stays.
  P(gp::StrippedDeck, 1);  // no 2s to 6s: the Ace, 7, 8 and 9 of the front card's suit
  const V kept = Filtered();
  EXPECT_EQ(kept.size(), 4u);
  for (int c : kept) EXPECT_EQ(CardSuit(c), CardSuit(kept[0]));
}

TEST_F(VariantTest, Variant16RemovesQueensAndKings) {
  P(gp::DealVariant, 16);
  const V kept = Filtered();
  EXPECT_EQ(kept.size(), 44u);
  for (int c : kept) EXPECT_LT(CardRank(c), 12);
}

TEST_F(VariantTest, Variant1ExchangesBottomKingsWithTheStocksLowestNonKing) {
  P(gp::TableauCount, 3);
  P(gp::FoundationCount, 1);
  Col(1) = Pile({13});
  Col(2) = Pile({26, 5, 6});  // the cards above the King stay
  Col(3) = Pile({7});
  Found(1) = Pile({39});
  Stock() = Pile({52, 20, 21, 22});
  AfterDeal(1, {});
  EXPECT_EQ(Col(1), Pile({20}));
  EXPECT_EQ(Faces(Col(1)), "1");
  EXPECT_EQ(Col(2), Pile({21, 5, 6}));
  EXPECT_EQ(Col(3), Pile({7}));
  EXPECT_EQ(Found(1), Pile({22}));
  EXPECT_EQ(Stock(), Pile({39, 26, 13, 52}));
  EXPECT_EQ(Faces(Found(1)), "1");
  // A stock of Kings only leaves the pile empty.
  s.piles.Clear();
  Col(1) = Pile({13});
  Stock() = Pile({26});
  AfterDeal(1, {});
  EXPECT_TRUE(Col(1).empty());
  EXPECT_EQ(Stock(), Pile({13, 26}));
  EXPECT_TRUE(IsCardFaceDown(s.cardTable, 26));  // the stock's top turned down
}

TEST_F(VariantTest, Variants2And4BuildColumnsFromKingsOrQueens) {
  P(gp::TableauCount, 3);
  AfterDeal(2, Cells({13, 5, 6, 26, 7, 39, 8, 52, 9}));
  EXPECT_EQ(Col(1), Pile({13, 5, 6}));
  EXPECT_EQ(Col(2), Pile({26, 7}));
  EXPECT_EQ(Col(3), Pile({39, 8, 52, 9}));  // the last column takes what is left
  EXPECT_EQ(Faces(Col(3)), "1111");
  s.piles.Clear();
  // The first Queen starts column 1 whatever lies before it.
  AfterDeal(4, Cells({5, 6, 12, 7, 25, 8}));
  EXPECT_EQ(Col(1), Pile({12, 5, 6, 7}));
  EXPECT_EQ(Col(2), Pile({25, 8}));
  // Columns that were dealt cards: each starting King goes under them, at the column's bottom.
  s.piles.Clear();
  Col(1) = Pile({40});
  Col(2) = Pile({41});
  AfterDeal(2, Cells({5, 13, 6, 26, 7}));
  EXPECT_EQ(Col(1), Pile({13, 40, 5, 6}));
  EXPECT_EQ(Col(2), Pile({26, 41, 7}));
  EXPECT_EQ(Faces(Col(1)), "1111");
}

TEST_F(VariantTest, Variant3DistinctRanksPerColumn) {
  P(gp::TableauCount, 2);
  Col(1) = Pile({1, 2, 3});
  Col(2) = Pile({14, 4, 17});
  SetCardFaceFlag(s.cardTable, 14, "0");
  AfterDeal(3, {});
  // The walk leaves column 2 the 17 (a 4) beside its 4: column 1 takes it for its 2.
  EXPECT_EQ(Col(1), Pile({1, 17, 3}));
  EXPECT_EQ(Col(2), Pile({14, 4, 2}));
  EXPECT_TRUE(IsCardFaceDown(s.cardTable, 14));  // each card keeps its face
  EXPECT_TRUE(report.leftOut.empty());
  // Four Aces for two columns: no arrangement exists; the cells no card fits are dropped and
  // the Aces left belong to no pile.
  s.piles.Clear();
  report = {};
  Col(1) = Pile({1, 14});
  Col(2) = Pile({27, 40});
  AfterDeal(3, {});
  EXPECT_EQ(Col(1), Pile({1}));
  EXPECT_EQ(Col(2), Pile({14}));
  EXPECT_EQ(report.leftOut, (V{27, 40}));
}

// The walk of a Nestor-like layout (eight columns of six) over many deals: a deal that the walk
// fills is kept as the walk leaves it; every deal keeps all its cards with no rank twice in a
// column.
TEST_F(VariantTest, Variant3RepairsOnlyTheDealsTheWalkCannotFill) {
  P(gp::TableauCount, 8);
  int stuck = 0;
  for (int number = 0; number < 300; ++number) {
    DeckList deck;
    fnGameNumberCardsArray(deck, IntToZeroPadded(number, 13), s.gameParams);
    s.piles.Clear();
    report = {};
    for (int k = 0; k < 48; ++k) Col(k / 6 + 1) += deck[size_t(k)];
    // The plain walk, for comparison.
    PileList walk(8);
    std::vector<int> pool;
    for (int k = 0; k < 48; ++k) pool.push_back(CellValue(deck[size_t(k)], 0));
    bool filled = true;
    for (int c = 0; c < 8; ++c) {
      walk[size_t(c)] = std::string(18, '0');
      for (int cell = 0; cell < 6; ++cell) {
        auto fits = std::find_if(pool.begin(), pool.end(), [&](int card) { return PlaceCardInFreeSlot(walk, c, card); });
        if (fits == pool.end()) {
          filled = false;
          break;
        }
        pool.erase(fits);
      }
    }
    AfterDeal(3, {});
    std::multiset<int> cards;
    for (int c = 1; c <= 8; ++c) {
      ASSERT_EQ(CellCount(Col(c)), 6u) << number;
      std::set<int> ranks;
      for (int card : Cards(Col(c))) {
        EXPECT_TRUE(ranks.insert(CardRank(card)).second) << number << " column " << c;
        cards.insert(card);
      }
      if (filled) {
        EXPECT_EQ(Col(c), walk[size_t(c - 1)]) << number;
      }
    }
    EXPECT_EQ(cards.size(), 48u) << number;
    EXPECT_TRUE(report.leftOut.empty()) << number;
    if (!filled) ++stuck;
  }
  EXPECT_GT(stuck, 50);  // the repair is not a rare path
}

TEST_F(VariantTest, PlaceCardInFreeSlot) {
  PileList list{Pile({5, 0, 0}), Pile({5, 6})};
  EXPECT_FALSE(PlaceCardInFreeSlot(list, 0, 18));  // a 5 is there already
  EXPECT_TRUE(PlaceCardInFreeSlot(list, 0, 7));
  EXPECT_EQ(list[0], Pile({5, 7, 0}));
  EXPECT_FALSE(PlaceCardInFreeSlot(list, 1, 8));  // no empty cell
  EXPECT_FALSE(PlaceCardInFreeSlot(list, 2, 8));  // no such pile
}

TEST_F(VariantTest, Variants5And6SortTheRestByRank) {
  P(gp::TableauCount, 13);
  P(gp::HasJokers, 1);
  AfterDeal(5, Cells({2, 13, 1, 105, 15}));
  EXPECT_EQ(Col(1), Pile({2, 15}));
  EXPECT_EQ(Col(12), Pile({13}));
  EXPECT_TRUE(Col(13).empty());
  EXPECT_EQ(report.leftOut, (V{1, 105}));  // no column for an Ace or a joker
  s.piles.Clear();
  AfterDeal(6, Cells({2, 13, 1}));
  EXPECT_EQ(Col(1), Pile({1}));
  EXPECT_EQ(Col(2), Pile({2}));
  EXPECT_EQ(Col(13), Pile({13}));
}

TEST_F(VariantTest, Variant7OffersBottomCardsToTheFoundationOfTheSameNumber) {
  P(gp::TableauCount, 3);
  P(gp::FoundationCount, 2);
  FillRow(gp::FoundationBaseCodes, 1);
  FillRow(gp::FoundationDirections, 1);
  Col(1) = Pile({14, 5});  // an Ace: foundation 1 takes it
  Col(2) = Pile({6, 27});  // not an Ace
  Col(3) = Pile({40});     // no foundation 3
  AfterDeal(7, {});
  EXPECT_EQ(Found(1), Pile({14}));
  EXPECT_EQ(Col(1), Pile({5}));
  EXPECT_EQ(Col(2), Pile({6, 27}));
  EXPECT_EQ(Col(3), Pile({40}));
  EXPECT_EQ(scoring.units, 1);
}

TEST_F(VariantTest, Variants8And15LeaveGaps) {
  P(gp::TableauCount, 2);
  Col(1) = Pile({1, 13, 5});
  Col(2) = Pile({14});
  AfterDeal(8, {});
  EXPECT_EQ(Col(1), Pile({0, 13, 5}));
  EXPECT_EQ(Col(2), Pile({0}));
  s.piles.Clear();
  Col(1) = Pile({1, 13, 5});
  AfterDeal(15, {});
  EXPECT_EQ(Col(1), Pile({1, 0, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Col(2), Pile({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(report.leftOut, V{13});
}

TEST_F(VariantTest, Variant10NeverEmptiesTheLastColumn) {
  platform::SeedRandom(7);
  std::set<int> emptied;
  for (int round = 0; round < 200; ++round) {
    s.piles.Clear();
    P(gp::TableauCount, 4);
    for (int n = 1; n <= 4; ++n) Col(n) = Pile({n});
    AfterDeal(10, {});
    for (int n = 1; n <= 4; ++n)
      if (Col(n).empty()) emptied.insert(n);
  }
  EXPECT_EQ(emptied, (std::set<int>{1, 2, 3}));
  s.piles.Clear();
  P(gp::TableauCount, 1);
  Col(1) = Pile({1});
  AfterDeal(10, {});
  EXPECT_EQ(Col(1), Pile({1}));
}

TEST_F(VariantTest, Variant13ShowsTheNextDeckCardsOnTheFoundations) {
  P(gp::FoundationCount, 3);
  AfterDeal(13, Cells({7, 8}));
  EXPECT_EQ(Found(1), Pile({7}));
  EXPECT_EQ(Found(2), Pile({8}));
  EXPECT_TRUE(Found(3).empty());
  EXPECT_EQ(Faces(Found(1)), "1");
}

TEST_F(VariantTest, Variant17ClockDeal) {
  P(gp::TableauCount, 12);
  P(gp::ReserveCount, 1);
  // A card whose rank is the position goes face down to the stock and the next card takes the
  // same position; position 13 is reserve 1.
  AfterDeal(17, Cells({5, 15, 9, 3, 4, 6, 7, 8, 10, 11, 12, 26, 18, 19, 20, 27}));
  EXPECT_EQ(Stock(), Pile({15, 3, 27}));
  EXPECT_EQ(Faces(Stock()), "000");
  V tops;
  for (int n = 1; n <= 12; ++n) {
    ASSERT_EQ(CellCount(Col(n)), 1u) << n;
    tops.push_back(CellValue(Col(n), 0));
  }
  EXPECT_EQ(tops, (V{5, 9, 4, 6, 7, 8, 10, 11, 12, 26, 18, 19}));
  EXPECT_EQ(Res(1), Pile({20}));
  EXPECT_EQ(Faces(Res(1)), "1");
}

TEST_F(VariantTest, Variant18SumGrid) {
  P(gp::TableauCount, 16);
  P(gp::DealVariant, 18);
  for (const char* number : {"0000000000000", "1234567890123", "9876543210987"}) {
    WriteSetting(s.settings, sb::DealNumber, number);
    ASSERT_TRUE(Deal());
    // The first 16 cards without courts, in their drawn order.
    DeckList full;
    fnGameNumberCardsArray(full, number, s.gameParams);
    V drawn;
    for (const std::string& cell : full) drawn.push_back(CellValue(cell, 0));
    for (size_t i = 0; i <= 20 && i < drawn.size();) {
      if (IsFaceCard(drawn[i])) drawn.erase(drawn.begin() + long(i));
      else ++i;
    }
    drawn.resize(16);
    for (int k = 1; k <= 4; ++k) {
      int sum = 0;
      for (int i = 4 * (k - 1); i < 4 * k; ++i) sum += CardRank(drawn[size_t(i)]);
      EXPECT_EQ(s.gameObject.Word(mg::SumTargets(k)), sum) << number;
    }
    V grid;
    for (int n = 1; n <= 16; ++n) {
      ASSERT_EQ(CellCount(Col(n)), 1u);
      grid.push_back(CellValue(Col(n), 0));
      EXPECT_FALSE(IsFaceCard(grid.back()));
    }
    std::sort(drawn.begin(), drawn.end());
    std::sort(grid.begin(), grid.end());
    EXPECT_EQ(grid, drawn) << number;
  }
}

TEST_F(VariantTest, SpecialRule11MovesAcesFromReserveAndWaste) {
  P(gp::FoundationCount, 4);
  P(gp::ReserveCount, 1);
  Res(1) = Pile({1, 5, 14});
  Waste() = Pile({6, 7, 27, 8, 9});
  DealContext deal(s, scoring, nullptr);
  SpecialRule11DealStep(deal);
  EXPECT_EQ(Found(2), Pile({1}));
  EXPECT_EQ(Found(3), Pile({14}));
  // Two Aces moved: two waste cards go to reserve 1; the card that moves into a freed place is
  // passed over; the walk ends once an Ace reached foundation 1.
  EXPECT_EQ(Res(1), Pile({5, 6, 9}));
  EXPECT_EQ(Faces(Res(1)), "111");
  EXPECT_EQ(Found(1), Pile({27}));
  EXPECT_EQ(Waste(), Pile({7, 8}));
}

TEST_F(VariantTest, SpecialRule22QueenOnColumnOneKingUnderTheStock) {
  P(gp::TableauCount, 2);
  P(gp::StockDealCount, 48);
  Row(gp::TableauDealCounts, {2, 2});
  P(gp::SpecialRule, 22);
  ASSERT_TRUE(Deal());
  EXPECT_EQ(CellValue(Stock(), 0), 13);
  EXPECT_EQ(CellValue(Col(1), CellCount(Col(1)) - 1), 12);
  EXPECT_EQ(Faces(Col(1)).back(), '1');
  size_t cards = 0;
  for (const PileText* p : {&Stock(), &Col(1), &Col(2)}) cards += CellCount(*p);
  EXPECT_EQ(cards, 52u);
}

}  // namespace
