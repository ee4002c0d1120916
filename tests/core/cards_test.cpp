#include <gtest/gtest.h>

#include "core/cards.h"

namespace {

TEST(Cards, TableRowsAsStored) {
  const std::pair<int, const char*> rows[] = {{1, "CUORI_A        10011"},   {14, "QUADR_A        20141"},
                                              {53, "CUORI_A        10531"},  {104, "PICCH_K        41041"},
                                              {105, "JOKER          41051"}, {10, "CUORI_10       10101"},
                                              {28, "FIORI_02       30281"},  {51, "PICCH_Q        40511"}};
  CardTable t;
  FillCardTable(t);
  ASSERT_EQ(t.rows.size(), 108u);
  for (auto [card, row] : rows) EXPECT_EQ(t.rows[size_t(card - 1)], row) << card;
  for (const auto& r : t.rows) EXPECT_EQ(r.size(), 20u);
}

TEST(Cards, SuitRankColourAndPicture) {
  struct Case { int card, suit, rank; bool red, face, joker; int image; };
  const Case cases[] = {
      {0, 0, 0, true, false, false, 0},     {-1, 0, -1, true, false, false, 0},
      {1, 0, 1, true, false, false, 0},     {13, 0, 13, true, true, false, 12},
      {14, 1, 1, true, false, false, 13},   {26, 1, 13, true, true, false, 25},
      {27, 2, 1, false, false, false, 26},  {37, 2, 11, false, true, false, 36},
      {52, 3, 13, false, true, false, 51},  {53, 0, 1, true, false, false, 0},
      {78, 1, 13, true, true, false, 25},   {79, 2, 1, false, false, false, 26},
      {104, 3, 13, false, true, false, 51}, {105, -1, 100, false, false, true, 52},
      {106, -1, 100, false, false, true, 52}, {108, -1, 100, false, false, true, 52},
      {110, -1, -1, false, false, false, 52},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardSuit(c.card), c.suit) << c.card;
    EXPECT_EQ(CardRank(c.card), c.rank) << c.card;
    EXPECT_EQ(IsRedCard(c.card), c.red) << c.card;
    EXPECT_EQ(IsFaceCard(c.card), c.face) << c.card;
    EXPECT_EQ(IsJoker(c.card), c.joker) << c.card;
    EXPECT_EQ(CardImageIndex(c.card), c.image) << c.card;
  }
}

TEST(Cards, RankNeighboursAndText) {
  EXPECT_EQ(PrevRank(1), 13);
  EXPECT_EQ(PrevRank(7), 6);
  EXPECT_EQ(NextRank(13), 1);
  EXPECT_EQ(NextRank(100), 101);
  const std::pair<int, const char*> texts[] = {{0, ""}, {1, "A"}, {2, "2"}, {10, "10"},
                                               {11, "J"}, {12, "Q"}, {13, "K"}, {100, "100"}};
  for (auto [r, t] : texts) EXPECT_EQ(RankText(r), t) << r;
}

TEST(Cards, FaceFlagsLiveInTheTable) {
  CardTable t;
  FillCardTable(t);
  EXPECT_TRUE(IsCardFaceDown(t, 0));
  EXPECT_FALSE(IsCardFaceDown(t, 7));
  SetCardFaceFlag(t, 7, "0");
  EXPECT_TRUE(IsCardFaceDown(t, 7));
  EXPECT_EQ(t.rows[6], "CUORI_07       10070");
  // Numbers outside the table are ignored, not indexed.
  SetCardFaceFlag(t, 0, "0");
  SetCardFaceFlag(t, 109, "0");
  EXPECT_FALSE(IsCardFaceDown(t, 109));
  EXPECT_FALSE(IsCardFaceDown(t, 5000));
}

TEST(Cards, PileFaceFlagPatterns) {
  struct Case { std::string pile; int pattern; std::string flag; std::vector<std::pair<int, bool>> down; };
  const Case cases[] = {
      {"001014", 5, "0", {{1, true}, {14, true}}},                    // more than the pile: all
      {"001014027", 1, "0", {{1, false}, {14, false}, {27, true}}},   // top one only
      {"001014027", -1, "0", {{1, false}, {14, true}, {27, false}}},  // odd places up
      {"001014027", -2, "1", {{1, true}, {14, false}, {27, true}}},   // the reverse
      {"001014027", -3, "1", {{1, false}, {14, true}, {27, true}}},   // bottom up only
      {"001014027", 0, "0", {{1, false}, {14, false}, {27, false}}},  // no change
      {"001014027", -4, "0", {{1, false}, {14, false}, {27, false}}},
      {"000014000", -2, "1", {{14, false}}},                          // empty slots skipped
  };
  for (const Case& c : cases) {
    CardTable t;
    FillCardTable(t);
    SetPileFaceFlags(t, c.pile, c.pattern, c.flag);
    for (auto [card, down] : c.down) EXPECT_EQ(IsCardFaceDown(t, card), down) << c.pile << " " << c.pattern << " " << card;
  }
  CardTable t;
  FillCardTable(t);
  SetPileFaceFlags(t, "", 3, "0");
  for (int c = 1; c <= 108; ++c) EXPECT_FALSE(IsCardFaceDown(t, c));
}

TEST(Cards, CodeTexts) {
  EXPECT_FALSE(RanksAllDistinct("001053"));
  EXPECT_TRUE(RanksAllDistinct("001000015"));
  EXPECT_TRUE(RanksAllDistinct("105106001"));  // jokers are not ranks
  EXPECT_TRUE(RanksAllDistinct(""));
  EXPECT_TRUE(CardInCodeList("014", "001014027"));
  EXPECT_TRUE(CardInCodeList("27", "001014027"));
  EXPECT_FALSE(CardInCodeList("002", "001014027"));
  EXPECT_FALSE(CardInCodeList("x", "001014027"));
  EXPECT_TRUE(IsAllZeros(""));
  EXPECT_TRUE(IsAllZeros("000000"));
  EXPECT_FALSE(IsAllZeros("000100"));
}

TEST(Cards, ReorderCardList) {
  using L = std::vector<std::string>;
  struct Case { L in, out; };
  const Case cases[] = {
      {{}, {}},
      {{"007"}, {"007"}},
      {{"001", "002", "003"}, {"003", "001", "002"}},
      {{"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "014", "015", "016", "017", "018", "019"},
       {"010", "004", "006", "005", "008", "007", "014", "009", "016", "015", "018", "017", "001", "002", "003", "019"}},
  };
  for (const Case& c : cases) {
    L l = c.in;
    ReorderCardList(l);
    EXPECT_EQ(l, c.out);
  }
}

}  // namespace
