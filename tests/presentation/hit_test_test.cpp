#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fake_window.h"
#include "presentation/hit_test.h"
#include "table_fixture.h"

using platform::Rect;

namespace {

struct Hit {
  std::string name;
  int card;
  Rect rect;
};

Hit HitAt(const TableFixture& t, int x, int y) {
  Hit h{"", -7, {}};
  HitTestTable(t.View(), x, y, h.card, h.rect, h.name);
  return h;
}

TEST(HitTest, StockGroupIsNamedEvenWhenEmpty) {
  TableFixture t;
  t.Fans(kFanDown);
  t.StockPile(kStockEntry, 10, 10);
  t.StockPile(kWasteEntry, 90, 10, {5, 6});
  t.StockPile(kDiscardEntry, 170, 10, {7});
  Hit h = HitAt(t, 20, 20);
  EXPECT_EQ(h.name, "Mazzo");
  EXPECT_EQ(h.card, -7);  // unchanged
  EXPECT_EQ(h.rect, (Rect{10, 10, 81, 106}));
  h = HitAt(t, 161, 106);  // the waste's bottom-right corner is inside
  EXPECT_EQ(h.name, "Mazzo_Vis");
  EXPECT_EQ(h.card, 6);
  EXPECT_EQ(HitAt(t, 170, 10).name, "Mazzo_Waste");
  // Nothing: the name is empty and the rectangle all 0.
  h = HitAt(t, 400, 400);
  EXPECT_EQ(h.name, "");
  EXPECT_EQ(h.card, -7);
  EXPECT_EQ(h.rect, Rect{});
  // A pile the game does not have is never hit, not even at its absent coordinates.
  EXPECT_EQ(HitAt(t, kNoReserve, kNoReserve).name, "");
  EXPECT_EQ(HitAt(t, kNoFoundation + 10, kNoFoundation + 10).name, "");
}

// Covered cards of a downward fan are picked on their visible strips, the top card on its
// whole height.
TEST(HitTest, DownwardColumnStrips) {
  TableFixture t;
  t.Fans(kFanDown);
  t.Column(0, 100, 200, {-1, -2, 3, 4});  // bands 200-204, 204-208, 208-226, 226-321
  struct Case {
    int y;
    int card;
    int top;
  };
  for (const Case& c : std::vector<Case>{{200, 1, 200}, {203, 1, 200}, {205, 2, 204}, {210, 3, 208},
                                         {226, 3, 208}, {227, 4, 226}, {321, 4, 226}}) {
    Hit h = HitAt(t, 150, c.y);
    EXPECT_EQ(h.name, "Fila1") << c.y;
    EXPECT_EQ(h.card, c.card) << c.y;
    EXPECT_EQ(h.rect, (Rect{100, c.top, 171, c.top + 96})) << c.y;
  }
  EXPECT_EQ(HitAt(t, 150, 322).name, "");
  EXPECT_EQ(HitAt(t, 172, 250).name, "");
}

TEST(HitTest, SideBySideFallsThroughToTheLeft) {
  TableFixture t;
  t.Fans(kFanSideBySide);
  t.Column(0, 0, 50, {1, 2, 3});  // cards at 0, 77, 154
  t.Column(1, 100, 50, {4, 5});   // cards at 100 and 177: 172..176 is the gap
  Hit h = HitAt(t, 174, 60);
  EXPECT_EQ(h.name, "Fila1");
  EXPECT_EQ(h.card, 3);
  EXPECT_EQ(h.rect, (Rect{154, 50, 225, 146}));
  h = HitAt(t, 180, 60);
  EXPECT_EQ(h.name, "Fila2");
  EXPECT_EQ(h.card, 5);
  EXPECT_EQ(HitAt(t, 74, 60).name, "");  // between the cards of the leftmost row
}

// A point inside a column's area but on no card ends the column search; the foundations and
// reserves are still tried.
TEST(HitTest, ColumnAreaWithoutCardEndsTheColumnSearch) {
  TableFixture t;
  t.Fans(kFanRight);
  t.Column(0, 100, 50, {1, 2});  // top card at 112: area 100..183, the top card's strip 112..182
  t.Column(1, 183, 50, {3});
  t.Foundation(0, 183, 50, {9});
  Hit h = HitAt(t, 183, 60);
  EXPECT_EQ(h.name, "Dest1");
  EXPECT_EQ(h.card, 9);
  EXPECT_EQ(h.rect, (Rect{183, 50, 254, 146}));
  h = HitAt(t, 105, 60);
  EXPECT_EQ(h.name, "Fila1");
  EXPECT_EQ(h.card, 1);
  EXPECT_EQ(h.rect, (Rect{100, 50, 171, 146}));
}

TEST(HitTest, LeftFanIsHitOnItsTopCardOnly) {
  TableFixture t;
  t.Param(gp::SplitColumnFans, 1);
  t.Fans(kFanSplit);
  t.Column(7, 400, 50, {1, 2, 3});  // fans left: top card at 376
  Hit h = HitAt(t, 380, 60);
  EXPECT_EQ(h.name, "Fila8");
  EXPECT_EQ(h.card, 3);
  EXPECT_EQ(h.rect, (Rect{376, 50, 447, 146}));
  EXPECT_EQ(HitAt(t, 460, 60).name, "");  // the lower cards' visible edge
}

TEST(HitTest, FoundationsGiveTheirTopCard) {
  TableFixture t;
  t.Fans(kFanDown, kFanDown);
  t.Foundation(3, 500, 20, {1, 2, 3});
  t.Foundation(4, 600, 20);
  Hit h = HitAt(t, 510, 60);  // on the top card, which stands two steps lower
  EXPECT_EQ(h.name, "Dest4");
  EXPECT_EQ(h.card, 3);
  EXPECT_EQ(h.rect, (Rect{500, 56, 571, 152}));
  EXPECT_EQ(HitAt(t, 510, 40).name, "");
  h = HitAt(t, 610, 30);
  EXPECT_EQ(h.name, "Dest5");
  EXPECT_EQ(h.card, -7);
}

TEST(HitTest, ReserveRectangleByAccessRule) {
  TableFixture t;
  t.Fans(kFanDown, kFanSquared, kFanDown);
  t.Reserve(1, 500, 50, {1, 2, 3});  // bands 50-68, 68-86, 86-181
  Hit h = HitAt(t, 510, 70);
  EXPECT_EQ(h.name, "Appogg2");
  EXPECT_EQ(h.card, 2);
  EXPECT_EQ(h.rect, (Rect{500, 68, 571, 182}));  // the pile's area below the card's top
  t.Param(gp::ReserveAccessRule, -11);
  h = HitAt(t, 510, 70);
  EXPECT_EQ(h.rect, (Rect{500, 68, 571, 164}));
  // An empty reserve is passed over.
  t.Reserve(0, 500, 50);
  t.Reserve(1, 500, 50);
  EXPECT_EQ(HitAt(t, 510, 70).name, "");
}

// A reserve fanned to the right whose every card may be taken: each card is hit on its own strip,
// with its own rectangle; under the usual access rule only the top card is.
TEST(HitTest, RightFannedReserveOfAnyCard) {
  TableFixture t;
  t.Fans(kFanDown, kFanSquared, kFanRight);
  t.Param(gp::ReserveCount, 2);
  t.Reserve(0, 100, 50, {1, 2, 3});  // strips 100-112, 112-124, 124-194
  t.Param(gp::ReserveAccessRule, -11);
  struct Case {
    int x, card, left;
  };
  for (const Case& c : std::vector<Case>{{100, 1, 100}, {111, 1, 100}, {113, 2, 112}, {130, 3, 124}, {194, 3, 124}}) {
    const Hit h = HitAt(t, c.x, 60);
    EXPECT_EQ(h.name, "Appogg1") << c.x;
    EXPECT_EQ(h.card, c.card) << c.x;
    EXPECT_EQ(h.rect, (Rect{c.left, 50, c.left + 71, 146})) << c.x;
  }
  EXPECT_EQ(HitAt(t, 195, 60).name, "");
  Rect r;
  ASSERT_TRUE(GetCardRect(t.View(), 1, r));  // a covered card is found where it is hit
  EXPECT_EQ(r, (Rect{100, 50, 171, 146}));
  ASSERT_TRUE(GetCardRect(t.View(), 2, r));
  EXPECT_EQ(r, (Rect{112, 50, 183, 146}));
  t.Param(gp::ReserveAccessRule, 0);
  EXPECT_EQ(HitAt(t, 105, 60).name, "");
  EXPECT_EQ(HitAt(t, 130, 60).card, 3);
}

TEST(HitTest, GridCells) {
  TableFixture t;
  t.Fans(kFanSnakeGrid);
  t.Param(gp::GridCardsPerRow, 3);
  t.Column(0, 10, 20, {1, 0, 0, 0, 2, 0, 3});  // card 1 slot 0, card 2 slot 3, card 3 slot 4
  Hit h = HitAt(t, 15, 130);                   // slot 3: row 2, right to left: x 10 + 2·83
  EXPECT_EQ(h.name, "");
  h = HitAt(t, 10 + 2 * 83 + 5, 130);
  EXPECT_EQ(h.name, "Fila1");
  EXPECT_EQ(h.card, 2);
  EXPECT_EQ(h.rect, (Rect{176, 124, 247, 220}));
  Rect r;
  ASSERT_TRUE(GetCardRect(t.View(), 3, r));
  EXPECT_EQ(r, (Rect{93, 124, 164, 220}));
}

TEST(CardRect, FindsCardsOnEveryPileKind) {
  TableFixture t;
  t.Fans(kFanDown, kFanSquared, kFanRight);
  t.StockPile(kStockEntry, 10, 10, {20, 21});
  t.Foundation(0, 200, 10, {30, 31});
  t.Column(0, 100, 150, {-1, 2, 3});
  t.Reserve(0, 400, 150, {40, 41});
  const TableView v = t.View();
  Rect r;
  ASSERT_TRUE(GetCardRect(v, 20, r));  // any card of the stock: the pile's place
  EXPECT_EQ(r, (Rect{10, 10, 81, 106}));
  ASSERT_TRUE(GetCardRect(v, 31, r));
  EXPECT_EQ(r, (Rect{200, 10, 271, 106}));
  ASSERT_TRUE(GetCardRect(v, 3, r));
  EXPECT_EQ(r, (Rect{100, 172, 171, 268}));
  ASSERT_TRUE(GetCardRect(v, 41, r));
  EXPECT_EQ(r, (Rect{412, 150, 483, 246}));
  for (int card : {0, 2, 30, 99}) {  // covered cards are not located; 99 lies nowhere
    EXPECT_FALSE(GetCardRect(v, card, r)) << card;
    EXPECT_EQ(r, Rect{});
  }
}

TEST(CardRect, SideBySideCardsWhereverTheyStand) {
  TableFixture t;
  t.Fans(kFanSideBySide);
  t.Column(0, 0, 50, {1, 2, 3});
  t.Column(1, 300, 50, {4, 5});
  const TableView v = t.View();
  Rect r;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(GetCardRect(v, k + 1, r)) << k;
    EXPECT_EQ(r, (Rect{77 * k, 50, 77 * k + 71, 146}));
  }
  ASSERT_TRUE(GetCardRect(v, 4, r));
  EXPECT_EQ(r.left, 300);
}

TEST(WindowServices, MouseInTableAreaAndInvalidation) {
  FakeTableWindow w;  // client 808 x 561, tool bar bottom 40
  struct Case {
    std::optional<platform::Point> cursor;
    bool inside;
  };
  for (const Case& c : std::vector<Case>{{platform::Point{400, 41}, true},
                                         {platform::Point{400, 40}, false},
                                         {platform::Point{0, 300}, true},
                                         {platform::Point{808, 300}, false},
                                         {platform::Point{-1, 300}, false},
                                         {platform::Point{400, 560}, true},
                                         {platform::Point{400, 561}, false},
                                         {std::nullopt, false}}) {
    w.cursor = c.cursor;
    EXPECT_EQ(MouseInTableArea(w), c.inside) << (c.cursor ? c.cursor->x : -99) << "," << (c.cursor ? c.cursor->y : -99);
  }
  w.mainToolBarBottom.reset();
  w.secondToolBarBottom = 20;
  w.cursor = platform::Point{400, 21};
  EXPECT_TRUE(MouseInTableArea(w));
  InvalidateMainWindow(w);
  InvalidateAndUpdate(w, {5, 6, 7, 8});
  EXPECT_EQ(w.invalidated, (std::vector<Rect>{{0, 0, 816, 600}, {5, 6, 7, 8}}));
  EXPECT_EQ(w.updates, 2);
}

// Any fan types, counts and coordinates of 16 bits: hit tests and card rectangles without fault.
TEST(HitTest, AnySixteenBitTable) {
  std::mt19937 rng(777);
  auto any16 = [&]() { return int(int16_t(rng())); };
  const std::vector<int> small = {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40, 41, 32767};
  auto pick = [&]() { return rng() % 3 == 0 ? any16() : small[rng() % small.size()]; };
  for (int round = 0; round < 300; ++round) {
    TableFixture t;
    if (rng() % 2) WriteSetting(t.rs.settings, sb::UntidyPiles, "Y");
    for (int idx : {gp::SplitColumnFans, gp::GridCardsPerRow, gp::SpecialRule, gp::ReserveAccessRule,
                    gp::TableauCount, gp::ReserveCount, gp::FoundationCount})
      t.Param(idx, pick());
    t.Fans(pick(), pick(), pick());
    for (int j = 1; j <= 12; ++j) SetPileJitter(t.rs.state, 1 + int(rng() % 7), j, int(rng() % 4) - 1);
    auto cards = [&]() {
      std::vector<int> c;
      for (int n = int(rng() % 30); n > 0; --n) c.push_back(int(rng() % 217) - 108);
      return c;
    };
    for (int i = 0; i < kTableauPileCount; ++i)
      t.Column(i, pick(), pick(), cards()), t.rs.gameParams.Set(gp::TableauCount, int16_t(pick()));
    for (int j = 0; j < kFoundationPileCount; ++j) t.Foundation(j, pick(), pick(), cards());
    for (int j = 0; j < kReservePileCount; ++j) t.Reserve(j, pick(), pick(), cards());
    for (int e = 0; e < kStockGroupSize; ++e) t.StockPile(e, pick(), pick(), cards());
    t.rs.gameObject.SetWord(mg::ScrollOffset, rng() % 2 ? pick() : 0);
    const TableView v = t.View();
    for (int k = 0; k < 40; ++k) {
      int card = 0;
      Rect r;
      std::string name;
      HitTestTable(v, pick(), pick(), card, r, name);
      GetCardRect(v, int(rng() % 110), r);
      PileCardTop(v, "Fila" + std::to_string(rng() % 42), pick(), rng() % 2);
      PileCardLeft(v, "Appogg" + std::to_string(rng() % 12), pick(), pick(), rng() % 2);
      PileBottom(v, "Dest" + std::to_string(rng() % 18));
      GridSlotPosition(v, pick(), pick());
      int x, y;
      FindCardInGridLayout(v, pick(), pick(), x, y);
    }
  }
}

}  // namespace
