// Pictures drawn on small surfaces, compared pixel by pixel.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "presentation/card_drawing.h"
#include "presentation/drag_sprite.h"
#include "presentation/joker_indicator.h"
#include "presentation/pile_drawing.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;
using platform::Rect;
using platform::RGBColor;
using platform::TColor;

namespace {

constexpr TColor kGrey = RGBColor(192, 192, 192);

class Drawing : public ::testing::Test, public DrawingFixture {};

// Which generated marker lies at (x, y) of BackBuffer: its code, "" for the background.
std::string MarkerAt(DrawingFixture& f, int x, int y) {
  TColor c = f.BackPixel(x + 5, y + 5);
  for (size_t i = 0; i < kPileMarkerCodes.size(); ++i)
    if (c == MarkerColor(int(i))) return kPileMarkerCodes[i];
  return c == BackgroundPixel(x + 5, y + 5) ? "" : "?";
}

TEST_F(Drawing, CardFaceCornersShowTheCanvasAboveAndTheTableBelow) {
  Canvas back = dc.Back();
  back.FillRect({40, 50, 60, 70}, RGBColor(1, 2, 3));  // a card beneath the new card's top left
  DrawCardFace(dc, 1, 50, 60, kPileKindTableau, 0, back, false);
  struct P {
    int x, y;
    TColor expect;
  } plain[] = {{50, 60, RGBColor(1, 2, 3)},     {51, 60, RGBColor(1, 2, 3)},     {50, 61, RGBColor(1, 2, 3)},
               {120, 60, BackgroundPixel(120, 60)}, {119, 60, BackgroundPixel(119, 60)}, {120, 61, BackgroundPixel(120, 61)},
               {50, 155, BackgroundPixel(50, 155)}, {51, 155, BackgroundPixel(51, 155)}, {50, 154, BackgroundPixel(50, 154)},
               {120, 155, BackgroundPixel(120, 155)}, {119, 155, BackgroundPixel(119, 155)},
               {120, 154, BackgroundPixel(120, 154)}, {51, 61, FaceColor(0)},          {119, 154, FaceColor(0)}};
  for (const P& p : plain) EXPECT_EQ(BackPixel(p.x, p.y), p.expect) << p.x << "," << p.y;
  EXPECT_EQ(rs.gameObject.Word(mg::MaxDrawnBottom), 156);
  // With the edge flag the bottom-right group is light grey; the bottom-left shows the table.
  DrawCardFace(dc, 53, 200, 100, kPileKindStock, -1, back, true);  // the second deck's ace of hearts
  for (auto [x, y] : {std::pair{270, 195}, {269, 195}, {270, 194}}) EXPECT_EQ(BackPixel(x, y), kGrey);
  EXPECT_EQ(BackPixel(200, 195), BackgroundPixel(200, 195));
  EXPECT_EQ(BackPixel(230, 150), FaceColor(0));
  DrawCardFace(dc, 106, 300, 0, kPileKindFoundation, 0, back, false);
  EXPECT_EQ(BackPixel(330, 50), FaceColor(52));
}

TEST_F(Drawing, CardZeroAndAbsentBacks) {
  const QImage before = rs.pictures.BackBuffer.copy();
  Canvas back = dc.Back();
  DrawCardFace(dc, 0, 10, 150, kPileKindTableau, 0, back, false);
  EXPECT_EQ(rs.gameObject.Word(mg::MaxDrawnBottom), 246);  // raised although nothing was drawn
  DrawCardBack(dc, -10000, 250, 96, back, false);
  DrawCardBack(dc, 10, -10001, 96, back, false);
  EXPECT_EQ(rs.gameObject.Word(mg::MaxDrawnBottom), 246);
  EXPECT_EQ(rs.pictures.BackBuffer, before);
  // A short back keeps its bottom corners at the back's last row.
  DrawCardBack(dc, 20, 20, 40, back, false);
  EXPECT_EQ(BackPixel(20, 59), kBackColor);
  EXPECT_EQ(BackPixel(20, 60), BackgroundPixel(20, 60));
  EXPECT_EQ(rs.gameObject.Word(mg::MaxDrawnBottom), 246);
  // A face has no absent-place guard: off the surface nothing lands, but the bottom is raised.
  const QImage drawn = rs.pictures.BackBuffer.copy();
  DrawCardFace(dc, 5, -10000, 200, kPileKindTableau, 0, back, false);
  EXPECT_EQ(rs.pictures.BackBuffer, drawn);
  EXPECT_EQ(rs.gameObject.Word(mg::MaxDrawnBottom), 296);
}

// Which surface each corner group (top-left, top-right, bottom-left, bottom-right) takes its
// pixels from: S the source, B BackBuffer, G light grey, P the painted colour, - untouched.
TEST_F(Drawing, CornerFamily) {
  using Member = void (*)(DrawContext&, Canvas&, const Rect&, Canvas&, const Rect&, int);
  struct Case {
    const char* what;
    Member member;
    const char* groups;
  } cases[] = {{"all", CopyAllCorners, "SSSS"},
               {"top", CopyTopCorners, "SS--"},
               {"bottom", CopyBottomCorners, "--SS"},
               {"bottom, grey right", CopyBottomCornersGreyRight, "--SG"},
               {"bottom right", CopyBottomRightCorner, "---S"},
               {"right fan", CopyCornersRightFan, "SBSB"},
               {"left fan", CopyCornersLeftFan, "BSBS"},
               {"painted", nullptr, "PPPP"}};
  QImage source = platform::NewBitmap(200, 120);
  Canvas src(source);
  Canvas back = dc.Back();
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) {
      src.SetPixel(x, y, RGBColor(x, y, 1));
      back.SetPixel(x, y, RGBColor(x, y, 2));
    }
  const TColor untouched = RGBColor(3, 3, 3), painted = RGBColor(4, 4, 4);
  // Cards of size L get single pixels; the hatch's small width 59 is passed through.
  for (auto [w, small] : {std::pair{25, 25}, {71, 25}, {59, 59}, {25, 59}}) {
    const int h = 40;
    for (const Case& k : cases) {
      QImage target = Solid(w, h, untouched);
      Canvas dst(target);
      const Rect s{30, 20, 30 + w, 20 + h}, d{0, 0, w, h};
      if (k.member)
        k.member(dc, src, s, dst, d, small);
      else
        PaintCardCorners(dc, dst, d, painted, small);
      const int n = w == small ? 1 : 3;
      const std::pair<int, int> groups[4][3] = {{{0, 0}, {1, 0}, {0, 1}},
                                                {{w - 1, 0}, {w - 2, 0}, {w - 1, 1}},
                                                {{0, h - 1}, {1, h - 1}, {0, h - 2}},
                                                {{w - 1, h - 1}, {w - 2, h - 1}, {w - 1, h - 2}}};
      QImage expected = Solid(w, h, untouched);
      Canvas e(expected);
      for (int g = 0; g < 4; ++g)
        for (int i = 0; i < n; ++i) {
          const auto [x, y] = groups[g][i];
          switch (k.groups[g]) {
            case 'S': e.SetPixel(x, y, RGBColor(30 + x, 20 + y, 1)); break;
            case 'B': e.SetPixel(x, y, RGBColor(30 + x, 20 + y, 2)); break;
            case 'G': e.SetPixel(x, y, kGrey); break;
            case 'P': e.SetPixel(x, y, painted); break;
            default: break;
          }
        }
      EXPECT_TRUE(target == expected) << k.what << " width " << w << " small " << small
                                      << FirstDifferences(target, expected);
    }
  }
}

// A tableau card's corners by the column's fan: C the canvas it is drawn on, B BackBuffer, T the
// empty table.
TEST_F(Drawing, TableauCardCornersFollowTheColumnsFan) {
  struct Case {
    int kind, fan, split, column;
    const char* groups;
  } cases[] = {
      {kPileKindTableau, kFanDown, 0, 0, "CCTT"},        {kPileKindTableau, kFanRight, 0, 0, "CBCB"},
      {kPileKindTableau, kFanRightOwnSteps, 0, 0, "CBCB"}, {kPileKindTableau, kFanLeft, 0, 0, "BCBC"},
      {kPileKindTableau, kFanSplit, 1, 3, "CBCB"},       {kPileKindTableau, kFanSplit, 1, 8, "BCBC"},
      {kPileKindTableau, kFanSplit, 1, 12, "BCBC"},      {kPileKindTableau, kFanDown, 1, 0, "BCBC"},
      {kPileKindWaste, kFanRight, 0, 0, "CCTT"},
  };
  const TColor canvasColor = RGBColor(5, 5, 5), backColor = RGBColor(6, 6, 6);
  for (const Case& k : cases) {
    Param(gp::TableauFanType, k.fan);
    Param(gp::SplitColumnFans, k.split);
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    screen.FillRect({0, 0, 400, 300}, canvasColor);
    back.FillRect({0, 0, 430, 330}, backColor);
    DrawCardFace(dc, 9, 100, 50, k.kind, k.column, screen, false);
    const std::pair<int, int> corners[4] = {{100, 50}, {170, 50}, {100, 145}, {170, 145}};
    for (int g = 0; g < 4; ++g) {
      const auto [x, y] = corners[g];
      const TColor want = k.groups[g] == 'C' ? canvasColor : k.groups[g] == 'B' ? backColor : BackgroundPixel(x, y);
      EXPECT_EQ(ScreenPixel(x, y), want) << "fan " << k.fan << " column " << k.column << " corner " << g;
    }
  }
}

// The first card of a column gets its corners back from the empty table: all four when it is
// the only card, the top two under other cards, none in a fan to the right or left.
TEST_F(Drawing, ColumnTopCorners) {
  struct Case {
    int fan;
    std::vector<int> cards;
    const char* groups;  // R repaired, - left
  } cases[] = {{kFanDown, {1}, "RRRR"},
               {kFanDown, {1, 2, 3}, "RR--"},
               {kFanRightOwnSteps, {1, 2}, "RR--"},
               {kFanRight, {1, 2}, "----"},
               {kFanLeft, {1, 2}, "----"},
               {kFanRight, {1}, "RRRR"}};
  const TColor card = RGBColor(7, 7, 7);
  for (const Case& k : cases) {
    Fans(k.fan);
    Column(0, 150, 40, k.cards);
    Canvas screen = dc.Screen();
    Canvas back = dc.Back();
    screen.FillRect({0, 0, 400, 300}, card);
    back.FillRect({0, 0, 430, 330}, card);
    RestoreColumnTopCorners(dc, 0);
    const std::pair<int, int> corners[4] = {{150, 40}, {220, 40}, {150, 135}, {220, 135}};
    for (int g = 0; g < 4; ++g) {
      const auto [x, y] = corners[g];
      const TColor want = k.groups[g] == 'R' ? BackgroundPixel(x, y) : card;
      EXPECT_EQ(ScreenPixel(x, y), want) << "fan " << k.fan << " cards " << k.cards.size() << " corner " << g;
      EXPECT_EQ(BackPixel(x, y), want) << "fan " << k.fan << " cards " << k.cards.size() << " corner " << g;
    }
  }
  RestoreColumnTopCorners(dc, -1);  // no such column: nothing happens
  RestoreColumnTopCorners(dc, kTableauPileCount);
}

TEST_F(Drawing, SmallCardsGetSinglePixelCorners) {
  MakePictures(25, 32);
  Canvas back = dc.Back();
  back.FillRect({0, 0, 400, 300}, RGBColor(9, 9, 9));
  DrawCardFace(dc, 2, 33, 40, kPileKindWaste, -1, back, true);
  EXPECT_EQ(BackPixel(33, 40), RGBColor(9, 9, 9));
  EXPECT_EQ(BackPixel(34, 40), FaceColor(1));
  EXPECT_EQ(BackPixel(57, 40), RGBColor(9, 9, 9));
  EXPECT_EQ(BackPixel(33, 71), BackgroundPixel(33, 71));
  EXPECT_EQ(BackPixel(57, 71), kGrey);
  EXPECT_EQ(BackPixel(56, 71), FaceColor(1));
}

TEST_F(Drawing, TallStackShadow) {
  QImage img = platform::NewBitmap(90, 220);
  Canvas c(img);
  DrawTallStackShadow(c, {0, 0, 71, 200});
  auto black = [&](int x, int y) { return c.Pixel(x, y) == platform::kBlack; };
  EXPECT_TRUE(black(71, 7) && black(71, 199) && !black(71, 8) && !black(71, 5));
  EXPECT_TRUE(black(72, 8) && black(72, 200) && !black(72, 201));
  EXPECT_TRUE(black(77, 9) && !black(77, 7));
  EXPECT_TRUE(black(8, 200) && black(76, 200) && !black(78, 200) && !black(9, 200));
  EXPECT_TRUE(black(9, 201) && !black(8, 201));
  EXPECT_TRUE(black(10, 206) && black(74, 206) && !black(76, 206) && black(75, 205) && !black(77, 205));
  EXPECT_TRUE(black(70, 198) && black(69, 199));
  // Off the surface's edge nothing is written.
  DrawTallStackShadow(c, {60, 200, 131, 250});
}

TEST_F(Drawing, EmptyPileMarkersByRule) {
  struct Case {
    const char* what;
    int kind, index;
    std::vector<std::pair<int, int>> params;
    int stockPass;
    int wasteCards;
    const char* marker;
  } cases[] = {
      {"stock, pass left, waste of 2", kMarkerStock, -1, {{gp::RedealMode, 0}, {gp::StockPasses, 3}}, 1, 2, "022"},
      {"stock, pass left, waste of 1", kMarkerStock, -1, {{gp::RedealMode, 0}, {gp::StockPasses, 3}}, 1, 1, "008"},
      {"stock, redeal mode", kMarkerStock, -1, {{gp::RedealMode, 1}, {gp::StockPasses, -1}}, 5, 0, "022"},
      {"stock, no pass left, waste of 2", kMarkerStock, -1, {{gp::RedealMode, 0}, {gp::StockPasses, 1}}, 1, 2, "008"},
      {"stock, endless passes, waste of 2", kMarkerStock, -1, {{gp::StockPasses, -1}}, 7, 2, "022"},
      {"stock of special rule 8", kMarkerStock, -1, {{gp::SpecialRule, 8}}, 0, 0, ""},  // 021 is not in the library
      {"waste of a stock kind 2", kMarkerWaste, -1, {{gp::HasStock, 2}, {gp::StockPasses, 2}, {gp::RedealMode, 1}}, 1, 0, ""},
      {"waste, no stock, pass left", kMarkerWaste, -1, {{gp::StockPasses, 2}, {gp::RedealMode, 1}}, 1, 0, "022"},
      {"waste, no stock, passes used", kMarkerWaste, -1, {{gp::StockPasses, 2}, {gp::RedealMode, 1}}, 2, 0, "008"},
      {"waste, no stock, endless", kMarkerWaste, -1, {{gp::StockPasses, -1}, {gp::RedealMode, 1}}, 9, 0, "022"},
      {"waste with a stock", kMarkerWaste, -1, {{gp::HasStock, 1}}, 0, 0, "_WASTE"},
      {"waste, no stock, no passes", kMarkerWaste, -1, {{gp::HasStock, 0}, {gp::StockPasses, 0}}, 0, 0, "008"},
      {"waste, no stock, no redeal", kMarkerWaste, -1, {{gp::HasStock, 0}, {gp::StockPasses, 2}}, 0, 0, ""},
      {"foundation build code 10", kMarkerFoundation, 1,
       {{gp::FoundationBuildCodes(2), 10}, {gp::FoundationBaseCodes(2), 1}}, 0, 0, "003"},
      {"foundation of aces", kMarkerFoundation, -1, {{gp::FoundationBaseCodes(1), 58}}, 0, 0, "010"},
      {"foundation base 94", kMarkerFoundation, 0, {{gp::FoundationBaseCodes(1), 94}}, 0, 0, ""},
      {"foundation, no rank", kMarkerFoundation, 0, {{gp::FoundationBaseCodes(1), 0}}, 0, 0, "004"},
      {"reserve rule 4", kMarkerReserve, 2, {{gp::ReserveRuleCodes(3), 4}}, 0, 0, "_TABLEAU"},
      {"reserves of rule 9", kMarkerReserve, 2, {{gp::ReserveRuleCodes(1), 9}}, 0, 0, "009"},
      {"reserve rule 4 before the first's 9", kMarkerReserve, 2, {{gp::ReserveRuleCodes(3), 4}, {gp::ReserveRuleCodes(1), 9}}, 0, 0, "_TABLEAU"},
      {"reserves of rule 8", kMarkerReserve, 1, {{gp::ReserveRuleCodes(1), 8}, {gp::ReserveRuleCodes(2), 88}}, 0, 0, "011"},
      {"reserve rule 88", kMarkerReserve, 1, {{gp::ReserveRuleCodes(2), 88}}, 0, 0, "006"},
      {"reserve rule 89", kMarkerReserve, 1, {{gp::ReserveRuleCodes(2), 89}}, 0, 0, "003"},
      {"reserve rule 90", kMarkerReserve, 1, {{gp::ReserveRuleCodes(2), 90}}, 0, 0, "011"},
      {"reserve rule 107", kMarkerReserve, 1, {{gp::ReserveRuleCodes(2), 107}}, 0, 0, "010"},
      {"plain reserve", kMarkerReserve, 0, {}, 0, 0, "001"},
      {"column of kings", kMarkerTableau, 3, {{gp::TableauBaseCodes(4), 13}}, 0, 0, "011"},
      {"column of sevens", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 7}}, 0, 0, "017"},
      {"column of threes", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 3}}, 0, 0, "013"},
      {"column of tens", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 10}}, 0, 0, "020"},
      {"column of twos, code 90", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 90}}, 0, 0, "012"},
      {"column of jacks", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 11}}, 0, 0, "006"},
      {"column of kings, code 84", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 84}}, 0, 0, "011"},
      {"column of aces, code 85", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 85}}, 0, 0, "010"},
      {"column of base 94", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 94}}, 0, 0, ""},
      {"column, other base", kMarkerTableau, 0, {{gp::TableauBaseCodes(1), 50}}, 0, 0, "004"},
      {"free column", kMarkerTableau, 0, {}, 0, 0, "_TABLEAU"},
      {"discard pile", kMarkerDiscard, -1, {}, 0, 0, "_WASTE"},
      {"unknown kind", 4, 0, {}, 0, 0, ""},
  };
  for (const Case& k : cases) {
    rs.gameParams = GameParamsT{};
    for (auto [i, v] : k.params) Param(i, v);
    rs.gameObject.SetWord(mg::StockPass, k.stockPass);
    std::vector<int> waste;
    for (int i = 0; i < k.wasteCards; ++i) waste.push_back(30 + i);
    StockPile(kWasteEntry, 200, 10, waste);
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    Canvas back = dc.Back();
    DrawEmptyPileMarker(dc, k.kind, 100, 100, k.index, back);
    EXPECT_EQ(MarkerAt(*this, 100, 100), k.marker) << k.what;
  }
  // The stock marker of special rules 8 and 45 comes from the library at each call.
  const TColor own = RGBColor(1, 2, 250);
  SetResLibHandle(rs.state, testing_support::MakeLibrary({testing_support::BitmapResource("WB021", Solid(71, 96, own))}));
  rs.gameParams = GameParamsT{};
  Param(gp::SpecialRule, 45);
  Canvas back = dc.Back();
  DrawEmptyPileMarker(dc, kMarkerStock, 100, 100, -1, back);
  EXPECT_EQ(BackPixel(105, 105), own);
}

TEST_F(Drawing, PileThickness) {
  const int lengths[] = {0, 3, 6, 9, 30, 156, 294, 900};
  const int stock[] = {0, 0, 1, 1, 2, 8, 15, 15};
  for (size_t i = 0; i < std::size(lengths); ++i) {
    EXPECT_EQ(PileThickness(kThicknessStockGroup, lengths[i]), stock[i]) << lengths[i];
    EXPECT_EQ(PileThickness(kThicknessFoundations, lengths[i]), std::min(stock[i], 2)) << lengths[i];
  }
  // A stock of 10 cards is drawn 2 pixels up and left, its edge strips below and right of it.
  StockBase(kStockEntry, 100, 100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Canvas back = dc.Back();
  const TColor before = RGBColor(6, 6, 6);
  back.FillRect({0, 0, 430, 330}, before);
  Canvas screen = dc.Screen();
  screen.FillRect({0, 0, 400, 300}, before);
  DrawPileThickness(dc, screen, kThicknessStockGroup, kStockEntry, 30, false, true);  // and into BackBuffer
  EXPECT_EQ(rs.gameObject.GetStockPileX(kStockEntry), 98);
  EXPECT_EQ(rs.gameObject.GetStockPileY(kStockEntry), 98);
  EXPECT_TRUE(window.surface.Image() == rs.pictures.BackBuffer.copy(0, 0, 400, 300));
  EXPECT_EQ(BackPixel(150, 195), kGrey);  // rows 13-15 of the horizontal strip end at the base's bottom
  EXPECT_EQ(BackPixel(170, 150), kGrey);
  EXPECT_EQ(BackPixel(150, 196), before);
  // The bands between the thickest place (15 up and left) and this one show the empty table.
  for (auto [x, y] : {std::pair{85, 85}, {171, 98}, {98, 150}, {85, 196}}) EXPECT_EQ(BackPixel(x, y), BackgroundPixel(x, y));
  for (auto [x, y] : {std::pair{172, 98}, {120, 99}, {99, 150}, {85, 197}, {84, 150}}) EXPECT_EQ(BackPixel(x, y), before);
  // Unchanged and not forced: nothing drawn.
  back.FillRect({0, 0, 400, 300}, RGBColor(5, 5, 5));
  DrawPileThickness(dc, back, kThicknessStockGroup, kStockEntry, 30, false, false);
  EXPECT_EQ(BackPixel(150, 195), RGBColor(5, 5, 5));
}

// A small patience: five columns of 1 to 5 cards (top face up), a face-down stock of ten, an
// empty waste and two foundations.
void SmallGame(DrawingFixture& f) {
  f.Fans(kFanDown);
  f.Param(gp::StockFaceDown, 1);
  f.Param(gp::HasStock, 1);
  f.StockBase(kStockEntry, 5, 10, {-20, -21, -22, -23, -24, -25, -26, -27, -28, -29});
  f.StockBase(kWasteEntry, 90, 10);
  f.FoundationBase(0, 230, 10);
  f.FoundationBase(1, 310, 10, {40});
  int card = 1;
  for (int c = 0; c < 5; ++c) {
    std::vector<int> cards;
    for (int k = 0; k <= c; ++k, ++card) cards.push_back(k == c ? card : -card);
    f.Column(c, 5 + 78 * c, 125, cards);
  }
}

struct DealCase {
  const char* what;
  void (*setup)(DrawingFixture&);
};

void FreeCellLike(DrawingFixture& f) {
  f.Fans(kFanDown);
  for (int r = 0; r < 2; ++r) f.Reserve(r, 5 + 78 * r, 10);
  for (int j = 0; j < 2; ++j) f.FoundationBase(j, 230 + 80 * j, 10);
  for (int c = 0; c < 5; ++c) f.Column(c, 5 + 78 * c, 125, {c + 1, c + 14, c + 27});
}

void ColumnsOnly(DrawingFixture& f) {
  f.Fans(kFanDown);
  f.Param(gp::DealByColumn, 1);
  for (int c = 0; c < 4; ++c) f.Column(c, 10 + 90 * c, 20, {c + 1, -(c + 14), c + 27});
}

// Five columns of three cards, dealt row by row.
void FiveColumns(DrawingFixture& f) {
  f.Fans(kFanDown);
  for (int c = 0; c < 5; ++c) f.Column(c, 5 + 78 * c, 125, {c + 1, -(c + 14), c + 27});
}

void FaceUpStock(DrawingFixture& f) {
  FiveColumns(f);
  f.StockBase(kStockEntry, 5, 10, {40, 41, 42});
}

void OneCardStock(DrawingFixture& f) {
  FiveColumns(f);
  f.Param(gp::StockFaceDown, 1);
  f.StockBase(kStockEntry, 5, 10, {-40});
}

void WasteWithoutStock(DrawingFixture& f) {
  FiveColumns(f);
  f.StockBase(kWasteEntry, 90, 10, {40, 41});
}

void DiscardPile(DrawingFixture& f) {
  FiveColumns(f);
  f.StockBase(kDiscardEntry, 180, 10, {44});
}

void FoundationOfOne(DrawingFixture& f) {
  FiveColumns(f);
  f.FoundationBase(0, 250, 10, {1});
}

void ReserveOfOne(DrawingFixture& f) {
  FiveColumns(f);
  f.Reserve(0, 320, 10, {45});
}

void ColumnsRowByRow(DrawingFixture& f) { FiveColumns(f); }

void OffTheTable(DrawingFixture& f) {
  FiveColumns(f);
  f.Param(gp::SpecialRule, 46);
}

TEST(DrawingDeal, AnimatedDealLeavesTheSameBackBufferAsTheRedraw) {
  const DealCase cases[] = {{"stock origin", SmallGame},
                            {"covered reserve origin", FreeCellLike},
                            {"column origin, by column", ColumnsOnly},
                            {"column origin, row by row", ColumnsRowByRow},
                            {"origin off the table", OffTheTable},
                            {"face-up stock", FaceUpStock},
                            {"stock of one card", OneCardStock},
                            {"waste without a stock", WasteWithoutStock},
                            {"discard pile", DiscardPile},
                            {"foundation of one card", FoundationOfOne},
                            {"reserve of one card", ReserveOfOne}};
  for (const DealCase& k : cases) {
    DrawingFixture plain;
    k.setup(plain);
    Canvas back = plain.dc.Back();
    DrawTable(plain.dc, back, false);
    CopyBackBufferToScreen(plain.dc);

    DrawingFixture animated;
    k.setup(animated);
    Canvas screen = animated.dc.Screen();
    DrawTable(animated.dc, screen, true);
    const QImage& a = animated.rs.pictures.BackBuffer;
    EXPECT_TRUE(a == plain.rs.pictures.BackBuffer) << k.what << FirstDifferences(a, plain.rs.pictures.BackBuffer);
    const QImage& shown = animated.window.surface.Image();
    // No trails on the screen.
    EXPECT_TRUE(shown == plain.window.surface.Image()) << k.what << FirstDifferences(shown, plain.window.surface.Image());
    EXPECT_GT(animated.clock.waitedMs, 100) << k.what;  // paced by the clock
    EXPECT_EQ(animated.rs.gameObject.Word(mg::MaxDrawnBottom), plain.rs.gameObject.Word(mg::MaxDrawnBottom));
  }
}

TEST_F(Drawing, DealOriginAndNoDealWithoutCards) {
  SmallGame(*this);
  EXPECT_EQ(ChooseDealOrigin(dc).kind, kOriginStock);
  rs.piles.stockGroup[kStockEntry].clear();
  rs.piles.stockGroup[kWasteEntry] = "001";
  DealOrigin o = ChooseDealOrigin(dc);
  EXPECT_EQ(o.kind, kOriginWaste);
  EXPECT_TRUE(o.covered);
  Param(gp::SpecialRule, 46);
  StockPile(kStockEntry, kNoStockPile, kNoStockPile);
  StockPile(kWasteEntry, kNoStockPile, kNoStockPile);
  MarkAllPilesAbsent(rs);
  Column(0, 10, 20, {1});
  o = ChooseDealOrigin(dc);
  EXPECT_EQ(o.kind, kOriginTableau);
  EXPECT_EQ(o.x, -78);  // off the table's left edge
  // Before a deal nothing is drawn; a table without tableau and reserve cards deals nothing.
  SetStateFlag(rs.state, GameRunningFlag, 0);
  const QImage before = rs.pictures.BackBuffer.copy();
  Canvas screen = dc.Screen();
  DrawTable(dc, screen, true);
  EXPECT_EQ(rs.pictures.BackBuffer, before);
  SetStateFlag(rs.state, GameRunningFlag, 1);
  for (auto& column : rs.piles.tableauPiles) column.clear();
  DrawTable(dc, screen, true);
  EXPECT_EQ(clock.waitedMs, 0);
  EXPECT_TRUE(sound.events.empty());
}

// The "Shuffle" loop runs through the deal when its switch is on; the stop comes either way.
TEST(DrawingDeal, ShuffleLoopsThroughTheDeal) {
  using testing_support::PlayedSound;
  for (const char* shuffle : {"Y", "N"}) {
    DrawingFixture f;
    SmallGame(f);
    SetResLibHandle(f.rs.state, testing_support::MakeLibrary({testing_support::WaveResource("Shuffle")}));
    WriteSetting(f.rs.settings, sb::SoundsEnabled, "Y");
    WriteSetting(f.rs.settings, sb::SoundsShuffle, shuffle);
    Canvas screen = f.dc.Screen();
    DrawTable(f.dc, screen, true);
    std::vector<PlayedSound> want;
    if (shuffle == std::string("Y")) want.push_back({"Shuffle", true});
    want.push_back({"", false});
    EXPECT_EQ(f.sound.events, want) << shuffle;
  }
}

TEST_F(Drawing, DragSpriteLeavesNoTrails) {
  WriteSetting(rs.settings, sb::CardsShadowed, "Y");
  rs.drag.ShadowOffset = 9;
  rs.drag.DragStackHeight = 96;
  rs.gameObject.SetWord(mg::DraggedCard, 5);
  SetDragRects(dc, 100, 100, 171, 196);
  BuildDragImage(dc);
  const Rect shadowed[] = {{105, 103, 0, 0}, {90, 110, 0, 0}, {80, 90, 0, 0}, {95, 60, 0, 0}, {200, 150, 0, 0},
                           {-30, -40, 0, 0}, {350, 250, 0, 0}, {120, 120, 0, 0}};
  for (const Rect& m : shadowed) {
    ASSERT_TRUE(MoveDragSprite(dc, m.left, m.top, false, true));
    const Rect n{m.left, m.top, m.left + 71, m.top + 96};
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        const bool sprite = x >= n.left && x < n.right && y >= n.top && y < n.bottom;
        const bool shadow = x >= n.left && x < n.right + 9 && y >= n.top && y < n.bottom + 9;
        if (!sprite && !shadow) {
          ASSERT_EQ(ScreenPixel(x, y), BackPixel(x, y)) << x << "," << y << " after " << m.left;
        }
        if (sprite && x > n.left + 2 && x < n.right - 3 && y > n.top + 2 && y < n.bottom - 3) {
          ASSERT_EQ(ScreenPixel(x, y), FaceColor(4));
        }
      }
  }
  EXPECT_FALSE(MoveDragSprite(dc, 120, 120, true, true));
  EXPECT_TRUE(MoveDragSprite(dc, 140, 120, true, true));  // commit: the card goes into BackBuffer
  EXPECT_EQ(BackPixel(170, 160), FaceColor(4));
  EXPECT_EQ(BackPixel(140, 120), BackgroundPixel(140, 120));  // its corners show the table
  EXPECT_EQ(window.surface.Image(), rs.pictures.BackBuffer.copy(0, 0, 400, 300));
}

TEST_F(Drawing, CardFlightsEndOnTheirTarget) {
  EXPECT_EQ(CardMoveStep(10, false), 2);
  EXPECT_EQ(CardMoveStep(100, false), 19);
  EXPECT_EQ(CardMoveStep(500, false), 48);
  EXPECT_EQ(CardMoveStep(1000, false), 60);
  EXPECT_EQ(CardMoveStep(100, true), 17);
  EXPECT_EQ(CardMoveStep(500, true), 43);
  EXPECT_EQ(CardMoveStep(1000, true), 54);
  // Flights of 0 to 6 pixels get no step by the formula; they still land on the target.
  struct Flight {
    int x0, y0, x1, y1;
    bool fast;
  } flights[] = {{100, 100, 103, 101, false}, {100, 100, 106, 100, true}, {200, 50, 200, 48, false},
                 {50, 50, 50, 50, false},    {10, 10, 300, 180, false},   {300, 180, 12, 14, true}};
  for (const Flight& f : flights) {
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    CopyBackBufferToScreen(dc);
    AnimateCardMove(dc, 7, f.x0, f.y0, f.x1, f.y1, true, f.fast, false, true);
    const Rect t{f.x1, f.y1, f.x1 + 71, f.y1 + 96};
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        const bool inner = x > t.left + 1 && x < t.right - 2 && y > t.top + 1 && y < t.bottom - 2;
        const bool inside = x >= t.left && x < t.right && y >= t.top && y < t.bottom;
        if (inner) {
          ASSERT_EQ(BackPixel(x, y), FaceColor(6)) << x << "," << y;
        }
        if (!inside) {
          ASSERT_EQ(BackPixel(x, y), BackgroundPixel(x, y)) << x << "," << y;
        }
      }
    EXPECT_EQ(window.surface.Image(), rs.pictures.BackBuffer.copy(0, 0, 400, 300));
  }
  // To an absent pile the card flies off the top left: nothing lands on the table.
  rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
  AnimateCardMove(dc, -1, 100, 100, -10000, -10000, true, false, false, true);
  EXPECT_EQ(rs.pictures.BackBuffer, rs.pictures.TableBackground);
}

TEST_F(Drawing, LiftedCardRedrawShowsThePileWithoutIt) {
  SmallGame(*this);
  Canvas back = dc.Back();
  DrawTable(dc, back, false);
  const std::string column = rs.piles.tableauPiles[3];
  rs.pictures.DragSpriteRect = {0, 0, 71, 96};
  LiftCardAndRedraw(dc, 10, true);  // the top card of column 4
  EXPECT_EQ(rs.piles.tableauPiles[3], column);  // the piles are unchanged afterwards
  const QImage lifted = rs.pictures.BackBuffer.copy();

  DrawingFixture expected;
  SmallGame(expected);
  expected.rs.piles.tableauPiles[3].resize(9);
  SetCardFaceFlag(expected.rs.cardTable, 9, "1");
  SetCardFaceFlag(rs.cardTable, 9, "1");
  // The card below shows as it lies (face down here); compare with the column drawn without it.
  SetCardFaceFlag(expected.rs.cardTable, 9, "0");
  Canvas eback = expected.dc.Back();
  DrawTable(expected.dc, eback, false);
  EXPECT_EQ(lifted, expected.rs.pictures.BackBuffer);
}

TEST_F(Drawing, InvertTwiceRestoresAllButTheCorners) {
  Canvas back = dc.Back();
  DrawCardFace(dc, 3, 40, 40, kPileKindTableau, 0, back, false);
  back.FillRect({40, 40, 45, 45}, RGBColor(7, 7, 7));  // corners that differ from the table
  const QImage before = rs.pictures.BackBuffer.copy();
  const Rect r{40, 40, 111, 136};
  InvertCardHighlight(dc, back, false, r);
  EXPECT_EQ(BackPixel(60, 60), FaceColor(2) ^ 0xFFFFFF);
  EXPECT_EQ(BackPixel(40, 40), BackgroundPixel(40, 40));
  InvertCardHighlight(dc, back, false, r);
  Canvas expect(const_cast<QImage&>(before));
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool corner = (x == 40 || x == 41) && (y == 40 || y == 41) && !(x == 41 && y == 41);
      ASSERT_EQ(BackPixel(x, y), corner ? BackgroundPixel(x, y) : expect.Pixel(x, y)) << x << "," << y;
    }
}

TEST_F(Drawing, HighlightMarksAndLabelBox) {
  Canvas back = dc.Back();
  back.FillRect({0, 0, 400, 300}, platform::kBlack);
  DrawHighlightMark(dc, 10, 10, 71, 96, back, 2, 5, false);  // solid, inset by one
  const TColor red = RGBColor(255, 70, 70);
  EXPECT_EQ(BackPixel(11, 11), red);
  EXPECT_EQ(BackPixel(79, 104), red);
  EXPECT_EQ(BackPixel(10, 10), platform::kBlack);
  EXPECT_EQ(BackPixel(80, 50), platform::kBlack);
  EXPECT_EQ(BackPixel(50, 105), platform::kBlack);
  const QImage before = rs.pictures.BackBuffer.copy();
  DrawHighlightMark(dc, 100, 10, 71, 96, back, 0, 5, false);
  EXPECT_EQ(rs.pictures.BackBuffer, before);
  DrawHighlightMark(dc, 100, 10, 71, 96, back, 1, 3, false);  // lines in a white bitmap
  int lime = 0;
  for (int y = 10; y < 106; ++y)
    for (int x = 100; x < 171; ++x) lime += BackPixel(x, y) == RGBColor(0, 255, 0);
  EXPECT_GT(lime, 1000);
  EXPECT_LT(lime, 71 * 96 / 2 + 100);
  EXPECT_EQ(BackPixel(101, 11), platform::kBlack);  // the corner pixel left transparent

  DrawLabelBox(dc, 200, 10, 210, 16);
  for (int x = 200; x <= 208; ++x) EXPECT_EQ(BackPixel(x, 12), platform::kWhite);
  EXPECT_EQ(BackPixel(209, 10), platform::kBlack);  // the right edge starts below the top row
  EXPECT_EQ(BackPixel(200, 15), platform::kBlack);  // and the bottom edge right of the left column
  for (int x = 201; x <= 209; ++x) EXPECT_EQ(BackPixel(x, 15), platform::kBlack);
  EXPECT_EQ(ScreenPixel(205, 12), platform::kWhite);  // on the screen as well
  EXPECT_EQ(HighlightColorByIndex(4), RGBColor(255, 185, 220));
  EXPECT_EQ(HighlightColorByIndex(14), kGrey);
}

TEST_F(Drawing, Backgrounds) {
  testing_support::RecordingDialogs dialogs;
  testing_support::TempFolder tmp;
  InitSettings(rs.settings, true, tmp.path());
  tmp.Write("DATA/Cfg.dat", "[Preference]\r\n");
  Canvas back = dc.Back();
  // The fixed colour wins over the user's colour; "0" lets the colour show.
  WriteSetting(rs.settings, sb::BackgroundDefault, "N");
  WriteSetting(rs.settings, sb::CustomBackgroundInUse, "N");
  WriteSetting(rs.settings, sb::BackgroundPicture, "0");
  WriteSetting(rs.settings, sb::BackgroundColor, "255");
  WriteSetting(rs.settings, sb::BackgroundFixedColor, "32768");
  WriteSetting(rs.settings, sb::FadeBackground, "N");
  PaintTableBackground(dc, back);
  EXPECT_EQ(BackPixel(10, 10), RGBColor(0, 128, 0));
  EXPECT_EQ(Canvas(rs.pictures.TableBackground).Pixel(429, 329), RGBColor(0, 128, 0));
  WriteSetting(rs.settings, sb::BackgroundFixedColor, "0");
  PaintTableBackground(dc, back);
  EXPECT_EQ(BackPixel(10, 10), RGBColor(255, 0, 0));
  WriteSetting(rs.settings, sb::BackgroundDefault, "Y");
  PaintTableBackground(dc, back);
  EXPECT_EQ(BackPixel(0, 0), RGBColor(0, 0x60, 0));
  // A missing picture file: one message, the setting cleared, the default painted.
  WriteSetting(rs.settings, sb::BackgroundDefault, "N");
  WriteSetting(rs.settings, sb::CustomBackgroundInUse, "Y");
  SettingsFile(rs.settings).WriteString(ini::Preference, "Customized_Background", "nothing");
  back.FillRect({0, 0, 400, 300}, platform::kBlack);
  PaintTableBackground(dc, back);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Customized background image not found: nothing");
  EXPECT_EQ(ReadSetting(rs.settings, sb::CustomBackgroundInUse), "N");
  EXPECT_EQ(SettingsFile(rs.settings).ReadString(ini::Preference, "Customized_Background", "x"), "");
  EXPECT_EQ(BackPixel(0, 0), RGBColor(0, 0x60, 0));
  // A picture file is tiled.
  QImage tile = Solid(7, 5, RGBColor(1, 2, 3));
  Canvas(tile).SetPixel(0, 0, RGBColor(4, 5, 6));
  ASSERT_TRUE(tile.save(QString::fromStdString(tmp.File("felt.bmp")), "BMP"));
  SettingsFile(rs.settings).WriteString(ini::Preference, "Customized_Background", "felt");
  WriteSetting(rs.settings, sb::CustomBackgroundInUse, "Y");
  WriteSetting(rs.settings, sb::BackgroundDefault, "N");
  PaintTableBackground(dc, back);
  EXPECT_EQ(BackPixel(70, 50), RGBColor(4, 5, 6));
  EXPECT_EQ(BackPixel(71, 50), RGBColor(1, 2, 3));
  EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(Drawing, JokerStandsInForTheNextCard) {
  struct Case {
    std::vector<int> cards;
    int p, rank, suit;
  } cases[] = {
      {{6, 105}, 4, 7, 0},    // on the six of hearts: a seven
      {{36, 105}, 4, 11, 2},  // on the ten of clubs: a jack
      {{105, 18}, 1, 4, 1},   // under the five of diamonds: a four of diamonds
      {{105, 40}, 1, 0, 3},   // under an ace: none
      {{105}, 1, 14, -1},     // alone: none
      {{13, 106}, 4, 1, 0},   // on a king: an ace
  };
  for (const Case& k : cases) {
    int rank = 0, suit = 0;
    JokerStandIn(Cards(k.cards), k.p, rank, suit);
    EXPECT_EQ(rank, k.rank) << k.cards[0];
    if (k.rank >= 1 && k.rank <= 13) {
      EXPECT_EQ(suit, k.suit) << k.cards[0];
    }
  }
  EXPECT_EQ(JokerLabelText(7, 96), "7 = Joker");
  EXPECT_EQ(JokerLabelText(11, 96), "J = Joker");
  EXPECT_EQ(JokerLabelText(7, 120), "7 = J");
  EXPECT_EQ(JokerLabelText(10, 120), "10=J");

  FoundationBase(0, 100, 60, {6, 105});
  FoundationBase(1, 200, 60);
  rs.gameObject.SetWord(mg::JokerIndicatorState, -1);
  UpdateJokerIndicators(dc);
  EXPECT_EQ(rs.gameObject.Word(mg::JokerIndicatorState), 104);
  const int x = 100 + 35 - 29;
  EXPECT_EQ(BackPixel(x + 30, 40 + 14), platform::kWhite);  // inside the label, below the text
  EXPECT_EQ(BackPixel(x + 58, 40 + 5), platform::kBlack);   // its right edge
  // Nothing changed: nothing is drawn.
  Canvas(rs.pictures.BackBuffer).FillRect({0, 0, 400, 300}, RGBColor(3, 3, 3));
  UpdateJokerIndicators(dc);
  EXPECT_EQ(BackPixel(x + 30, 40 + 14), RGBColor(3, 3, 3));
  // A lone joker on the second foundation: labels erased, the state -1.
  rs.piles.foundationPiles[0] = Cards({6});
  rs.piles.foundationPiles[1] = Cards({105});
  UpdateJokerIndicators(dc);
  EXPECT_EQ(rs.gameObject.Word(mg::JokerIndicatorState), -1);
  EXPECT_EQ(BackPixel(x + 30, 40 + 14), BackgroundPixel(x + 30, 40 + 14));
}

}  // namespace
