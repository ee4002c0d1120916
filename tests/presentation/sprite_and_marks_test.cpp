// The drag sprite, card flights and lifted cards; highlights, backgrounds and the joker label:
// pictures on small surfaces, compared pixel by pixel.
#include <gtest/gtest.h>

#include "core/resources.h"
#include "drawing_fixture.h"
#include "platform/ini_file.h"
#include "presentation/card_drawing.h"
#include "presentation/drag_sprite.h"
#include "presentation/joker_indicator.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

using platform::Canvas;
using platform::Rect;
using platform::RGBColor;
using platform::TColor;

namespace {

constexpr TColor kBlack = platform::kBlack;
constexpr TColor kWhite = platform::kWhite;

class Sprite : public ::testing::Test, public DrawingFixture {
 protected:
  Sprite() { platform::SetActiveWindowSurface(&window.surface); }  // busy waits show the window
  void Shadows() {
    WriteSetting(rs.settings, sb::CardsShadowed, "Y");
    rs.drag.ShadowOffset = 9;
  }
  bool ScreenShowsBackBuffer() { return window.surface.Image() == rs.pictures.BackBuffer.copy(0, 0, 400, 300); }
  // Every pixel of the rectangle in BackBuffer has that colour.
  bool BackIs(const Rect& r, TColor c) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (BackPixel(x, y) != c) return false;
    return true;
  }
  bool ScreenHasBlack() {
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (ScreenPixel(x, y) == kBlack) return true;
    return false;
  }
};

TEST_F(Sprite, StackImageFansItsCardsAndGetsTheDottedShadow) {
  Fans(kFanDown);
  Column(0, 20, 20, {5, 6, 7});
  const int step = rs.gameObject.Word(mg::FaceUpStepY);
  const int h = 96 + 2 * step;
  rs.gameObject.SetWord(mg::DraggedCard, 5);
  rs.drag.DragStackHeight = h;
  rs.pictures.DragImage = platform::NewBitmap(71, h);
  SetDragRects(dc, 20, 20, 91, 20 + h);
  EXPECT_EQ(rs.drag.DragSourceRect, (Rect{0, 0, 71, h}));
  BuildDragImage(dc);
  Canvas image(rs.pictures.DragImage);
  EXPECT_EQ(image.Pixel(35, step - 1), FaceColor(4));
  EXPECT_EQ(image.Pixel(35, step), FaceColor(5));
  EXPECT_EQ(image.Pixel(35, h - 1), FaceColor(6));
  EXPECT_EQ(image.Pixel(0, 0), kWhite);  // the bottom card's corners show the image as it was
  // A card's top corners show the card beneath it in the fan.
  for (auto [x, y] : {std::pair{0, step}, {1, step}, {0, step + 1}, {70, step}, {69, step}, {70, step + 1}})
    EXPECT_EQ(image.Pixel(x, y), FaceColor(4)) << x << "," << y;
  EXPECT_EQ(image.Pixel(1, step + 1), FaceColor(5));

  // A stack taller than one card: the dotted shadow (black from the 7th row on every other row
  // right of it), not the strips (whose checker is black from the 8th row).
  Shadows();
  ASSERT_TRUE(MoveDragSprite(dc, 100, 50, false, true));
  EXPECT_EQ(ScreenPixel(171, 57), kBlack);
  EXPECT_NE(ScreenPixel(171, 58), kBlack);
  // One card: the strips and the two black pixels filling the rounded corner.
  rs.drag.DragStackHeight = 96;
  ASSERT_TRUE(MoveDragSprite(dc, 200, 150, false, true));
  EXPECT_EQ(ScreenPixel(271, 157), BackgroundPixel(271, 157));
  EXPECT_EQ(ScreenPixel(271, 158), kBlack);
  EXPECT_EQ(ScreenPixel(270, 244), kBlack);
  EXPECT_EQ(ScreenPixel(269, 245), kBlack);
  EXPECT_EQ(ScreenPixel(268, 245), FaceColor(6));  // the image's first card height
  EXPECT_EQ(ScreenPixel(270, 245), BackgroundPixel(270, 245));  // the repaired corner
  // Nothing of the stack or its shadow is left behind.
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (x < 200 || y < 150) {
          ASSERT_EQ(ScreenPixel(x, y), BackPixel(x, y)) << x << "," << y;
        }
}

TEST_F(Sprite, FlightsArePacedByTheMoveDelay) {
  struct Case {
    const char* what;
    const char* delay;
    bool fast, landing;
    int64_t waited;
  } cases[] = {
      {"steps of 19 pixels, 10 ms each", "10", false, false, 60},
      {"fast: steps of 17 pixels, 2 ms each", "10", true, false, 12},
      {"no delay: every step shown without a wait", "0", false, false, 0},
      {"landing: 9 pixels short, steps of 18, then 20 ms before the drop", "10", false, true, 80},
  };
  for (const Case& k : cases) {
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    CopyBackBufferToScreen(dc);
    WriteSetting(rs.settings, sb::CardMoveDelay, k.delay);
    if (k.landing) Shadows();
    int flushes = 0;
    window.surface.SetPresenter([&](const Rect&) { ++flushes; });
    clock.waitedMs = 0;
    AnimateCardMove(dc, 7, 100, 100, 200, 120, true, k.fast, k.landing, true);
    EXPECT_EQ(clock.waitedMs, k.waited) << k.what;
    EXPECT_GE(flushes, 6) << k.what;  // each step is shown
    EXPECT_TRUE(BackIs({202, 122, 269, 214}, FaceColor(6))) << k.what;
    EXPECT_EQ(BackPixel(199, 150), BackgroundPixel(199, 150)) << k.what;
    EXPECT_TRUE(ScreenShowsBackBuffer()) << k.what;  // the shadow of the drop is gone
    EXPECT_EQ(ReadSetting(rs.settings, sb::CardsShadowed), k.landing ? "Y" : "N") << k.what;
  }
}

TEST_F(Sprite, OnlyAMultiCardMoveFliesWithItsShadow) {
  for (int multi : {0, 1}) {
    Shadows();
    rs.gameObject.SetWord(mg::MultiCardMove, multi);
    CopyBackBufferToScreen(dc);
    bool shadowSeen = false;
    window.surface.SetPresenter([&](const Rect&) { shadowSeen = shadowSeen || ScreenHasBlack(); });
    AnimateCardMove(dc, 7, 50, 50, 250, 150, false, false, false, true);
    EXPECT_EQ(shadowSeen, multi != 0) << multi;
    EXPECT_EQ(ReadSetting(rs.settings, sb::CardsShadowed), "Y") << multi;
    // At its end the sprite stands at the target with its shadow; nothing else differs.
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (x < 250 || y < 150) {
          ASSERT_EQ(ScreenPixel(x, y), BackPixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(ScreenPixel(321, 158), kBlack);
  }
}

TEST_F(Sprite, AFlightThatDoesNotMoveStillLeavesTheCardInBackBuffer) {
  // The built sprite counts as standing at (0, 0): the final move does not draw, so the card is
  // copied into BackBuffer as it is.
  AnimateCardMove(dc, 7, 0, 0, 0, 0, true, false, false, true);
  EXPECT_TRUE(BackIs({0, 0, 71, 96}, FaceColor(6)));
  EXPECT_EQ(BackPixel(71, 50), BackgroundPixel(71, 50));
  EXPECT_EQ(BackPixel(30, 96), BackgroundPixel(30, 96));
  // The deck back for card -1.
  AnimateCardMove(dc, -1, 150, 100, 150, 100, true, false, false, true);
  EXPECT_TRUE(BackIs({152, 102, 219, 194}, kBackColor));
}

TEST_F(Sprite, SettlingAndTheRightPressRepair) {
  Shadows();
  rs.gameObject.SetWord(mg::DraggedCard, 3);
  SetDragRects(dc, 100, 100, 171, 196);
  BuildDragImage(dc);
  ASSERT_TRUE(MoveDragSprite(dc, 100, 100, false, true));
  rs.drag.GrabOffsetX = 10;
  rs.drag.GrabOffsetY = 20;
  SettleDraggedCard(dc);  // the card drops onto the table: 7 pixels up and left, under the mouse
  EXPECT_EQ(rs.pictures.DragSpriteRect, (Rect{93, 93, 164, 189}));
  EXPECT_EQ(rs.drag.GrabOffsetX, 17);
  EXPECT_EQ(rs.drag.GrabOffsetY, 27);
  EXPECT_EQ(ScreenPixel(170, 150), BackPixel(170, 150));  // the old place is repaired

  // A card a right press showed in full is covered again from BackBuffer.
  Canvas screen = dc.Screen();
  screen.FillRect({300, 10, 371, 106}, RGBColor(1, 1, 1));
  RestoreLastHighlightArea(dc);  // none recorded: nothing happens
  EXPECT_EQ(ScreenPixel(330, 50), RGBColor(1, 1, 1));
  rs.drag.PartialShownX = 300;
  rs.drag.PartialShownY = 10;
  RestoreLastHighlightArea(dc);
  for (auto [x, y] : {std::pair{300, 10}, {370, 105}, {330, 50}}) EXPECT_EQ(ScreenPixel(x, y), BackPixel(x, y));
  EXPECT_EQ(rs.drag.PartialShownX, 0);
  EXPECT_EQ(rs.drag.PartialShownY, 0);
}

TEST_F(Sprite, UntidyColumnsRepaintTheStripsBesideThem) {
  WriteSetting(rs.settings, sb::UntidyPiles, "Y");
  Fans(kFanDown);
  Column(0, 100, 20, {-1, 2, 3});
  Canvas back = dc.Back();
  DrawTable(dc, back, false);
  dc.Screen().FillRect({0, 0, 400, 300}, RGBColor(1, 1, 1));
  // From the column's top down to its bottom without the card, plus the card's height.
  const std::string column = rs.piles.tableauPiles[0];
  rs.piles.tableauPiles[0] = Cards({-1, 2});
  const int bottom = PileBottom(View(), "Fila01") + 96;
  rs.piles.tableauPiles[0] = column;
  LiftCardAndRedraw(dc, 3, true);
  for (int x : {98, 99, 171, 172})
    for (int y : {20, bottom - 1}) EXPECT_EQ(ScreenPixel(x, y), BackPixel(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{97, 50}, {173, 50}, {98, bottom}, {130, 50}})
    EXPECT_EQ(ScreenPixel(x, y), RGBColor(1, 1, 1)) << x << "," << y;
}

// Lifting the cards redraws BackBuffer as the table drawn without them.
TEST(SpriteLift, LiftedCardsLeaveThePileAsDrawnWithoutThem) {
  struct Case {
    const char* what;
    void (*setup)(DrawingFixture&);
    int card;
    bool single;
    int cardsAbove;
    void (*without)(DrawingFixture&);
  } cases[] = {
      {"a stack from a column",
       [](DrawingFixture& f) {
         f.Fans(kFanDown);
         f.Column(0, 10, 20, {-1, 2, 3, 4});
         f.Column(1, 100, 20, {5});
       },
       3, false, 1, [](DrawingFixture& f) { f.rs.piles.tableauPiles[0] = f.Cards({-1, 2}); }},
      {"the top of a foundation",
       [](DrawingFixture& f) {
         f.Fans(kFanDown);
         f.FoundationBase(0, 200, 20, {40, 41});
         f.Column(0, 10, 150, {5});
       },
       41, true, 0, [](DrawingFixture& f) { f.rs.piles.foundationPiles[0] = f.Cards({40}); }},
      {"the top of a reserve",
       [](DrawingFixture& f) {
         f.Fans(kFanDown);
         f.Reserve(0, 300, 20, {20, 21});
         f.Column(0, 10, 150, {5});
       },
       21, true, 0, [](DrawingFixture& f) { f.rs.piles.reservePiles[0] = f.Cards({20}); }},
      {"a reserve open at every card",
       [](DrawingFixture& f) {
         f.Fans(kFanDown);
         f.Param(gp::ReserveAccessRule, -11);
         f.Reserve(0, 300, 20, {20, 21, 22});
       },
       21, true, 0, [](DrawingFixture& f) { f.rs.piles.reservePiles[0] = f.Cards({20, 22}); }},
      {"a card of a wide fan: its slot stays",
       [](DrawingFixture& f) {
         f.Fans(kFanDownWide);
         f.Column(0, 10, 20, {1, 2, 3});
       },
       3, true, 0, [](DrawingFixture& f) { f.rs.piles.tableauPiles[0] = f.Cards({1, 2, 0}); }},
      {"a card of side-by-side rows: the table redrawn",
       [](DrawingFixture& f) {
         f.Fans(kFanSideBySide);
         f.Column(0, 10, 20, {1, 2, 3});
         f.Column(1, 10, 150, {4, 5});
       },
       2, true, 0, [](DrawingFixture& f) { f.rs.piles.tableauPiles[0] = f.Cards({1, 0, 3}); }},
      {"the last card of a snake grid",
       [](DrawingFixture& f) {
         f.Fans(kFanSnakeGrid);
         f.Param(gp::GridCardsPerRow, 3);
         f.Column(0, 10, 20, {1, 0, 2, 0, 3, 0, 4});  // a cell ends at each empty slot
       },
       4, true, 0, [](DrawingFixture& f) { f.rs.piles.tableauPiles[0] = f.Cards({1, 0, 2, 0, 3, 0}); }},
      {"the last card of a grid row",
       [](DrawingFixture& f) {
         f.Fans(kFanRowPerColumn);
         f.Column(0, 10, 150, {1, 2, 3});
       },
       3, true, 0, [](DrawingFixture& f) { f.rs.piles.tableauPiles[0] = f.Cards({1, 2}); }},
  };
  for (const Case& k : cases) {
    DrawingFixture lifted;
    k.setup(lifted);
    Canvas back = lifted.dc.Back();
    DrawTable(lifted.dc, back, false);
    const int h = 96 + k.cardsAbove * lifted.rs.gameObject.Word(mg::FaceUpStepY);
    lifted.rs.pictures.DragSpriteRect = {0, 0, 71, h};
    lifted.rs.drag.DragStackHeight = h;
    const PileStore piles = lifted.rs.piles;
    LiftCardAndRedraw(lifted.dc, k.card, k.single);
    EXPECT_EQ(lifted.rs.piles.tableauPiles, piles.tableauPiles) << k.what;
    EXPECT_EQ(lifted.rs.piles.stockGroup, piles.stockGroup) << k.what;
    EXPECT_EQ(lifted.rs.piles.reservePiles, piles.reservePiles) << k.what;

    DrawingFixture expected;
    k.setup(expected);
    k.without(expected);
    Canvas eback = expected.dc.Back();
    DrawTable(expected.dc, eback, false);
    EXPECT_TRUE(lifted.rs.pictures.BackBuffer == expected.rs.pictures.BackBuffer)
        << k.what << FirstDifferences(lifted.rs.pictures.BackBuffer, expected.rs.pictures.BackBuffer);
    if (std::string(k.what) == "a reserve open at every card") {  // shown at once
      EXPECT_EQ(lifted.window.surface.Image(), lifted.rs.pictures.BackBuffer.copy(0, 0, 400, 300));
    }
  }
}

class Marks : public ::testing::Test, public DrawingFixture {
 protected:
  testing_support::RecordingDialogs dialogs;
  testing_support::TempFolder tmp;
  void SettingsWith(const std::string& preference) {
    InitSettings(rs.settings, true, tmp.path());
    tmp.Write("DATA/Cfg.dat", "[Preference]\r\n" + preference);
  }
};

TEST_F(Marks, CompletedFoundationsAreMarked) {
  const TColor red = RGBColor(255, 70, 70);  // colour index 5
  struct Case {
    const char* what;
    int fullCount, maxCards, cards;
    bool marked;
  } cases[] = {
      {"full at its own count", 13, 26, 13, true},
      {"one card short", 13, 26, 12, false},
      {"-1: full at the most a foundation holds", -1, 26, 26, true},
      {"-1: short of the most", -1, 26, 13, false},
  };
  SettingsWith("HighLights_Foundations_Mark=2\r\nHighLights_Foundations_Color=5\r\n");
  Param(gp::FoundationMaxCards, 0);
  for (const Case& k : cases) {
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    CopyBackBufferToScreen(dc);
    Param(gp::FoundationFullCounts(1), k.fullCount);
    Param(gp::FoundationMaxCards, k.maxCards);
    std::vector<int> cards;
    for (int c = 1; c <= k.cards; ++c) cards.push_back(c);
    FoundationBase(0, 100, 50, cards);
    MarkCompletedFoundations(dc, -1);
    EXPECT_EQ(BackPixel(101, 51), k.marked ? red : BackgroundPixel(101, 51)) << k.what;
    EXPECT_EQ(BackPixel(169, 144), k.marked ? red : BackgroundPixel(169, 144)) << k.what;
    EXPECT_EQ(BackPixel(100, 50), BackgroundPixel(100, 50)) << k.what;  // the mark is inset by one
    EXPECT_EQ(BackPixel(170, 100), BackgroundPixel(170, 100)) << k.what;
    EXPECT_TRUE(window.surface.Image() == rs.pictures.BackBuffer.copy(0, 0, 400, 300)) << k.what;
  }

  // One foundation by its index: the other full one stays unmarked.
  rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
  Param(gp::FoundationFullCounts(2), 1);
  FoundationBase(1, 200, 50, {40});
  MarkCompletedFoundations(dc, 1);
  EXPECT_EQ(BackPixel(230, 80), red);
  EXPECT_EQ(BackPixel(130, 80), BackgroundPixel(130, 80));

  // Mark style 0: no mark, but the card's rectangle on the window is still repainted.
  SettingsWith("HighLights_Foundations_Mark=0\r\nHighLights_Foundations_Color=5\r\n");
  const QImage before = rs.pictures.BackBuffer.copy();
  Canvas screen = dc.Screen();
  screen.FillRect({0, 0, 400, 300}, RGBColor(1, 1, 1));
  MarkCompletedFoundations(dc, -1);
  EXPECT_EQ(rs.pictures.BackBuffer, before);
  EXPECT_EQ(ScreenPixel(230, 80), BackPixel(230, 80));
  EXPECT_EQ(ScreenPixel(130, 80), RGBColor(1, 1, 1));  // not complete: left alone
}

TEST_F(Marks, SelectedCardsAreRedrawnInverted) {
  Fans(kFanDown);
  Column(0, 20, 30, {7});
  rs.piles.foundationPiles[0] = Cards({7});  // the selection
  struct Case {
    const char* what;
    int special, selectionGame;
    bool screen, drawn;
  } cases[] = {
      {"special rule 3, BackBuffer", 3, 0, false, true},
      {"special rule 33, the window", 33, 0, true, true},
      {"a selection game", 0, 1, false, true},
      {"any other game", 5, 0, false, false},
  };
  for (const Case& k : cases) {
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    CopyBackBufferToScreen(dc);
    Param(gp::SpecialRule, k.special);
    Param(gp::SelectionGame, k.selectionGame);
    Canvas canvas = k.screen ? dc.Screen() : dc.Back();
    RedrawSelectedCards(dc, canvas, k.screen);
    Canvas other = k.screen ? dc.Back() : dc.Screen();
    const TColor inverted = FaceColor(6) ^ 0xFFFFFF;
    EXPECT_EQ(canvas.Pixel(50, 60), k.drawn ? inverted : BackgroundPixel(50, 60)) << k.what;
    EXPECT_EQ(canvas.Pixel(89, 124), k.drawn ? inverted : BackgroundPixel(89, 124)) << k.what;
    EXPECT_EQ(canvas.Pixel(91, 126), BackgroundPixel(91, 126)) << k.what;
    // The rounded corners show the table.
    EXPECT_EQ(canvas.Pixel(20, 30), BackgroundPixel(20, 30)) << k.what;
    EXPECT_EQ(canvas.Pixel(90, 125), BackgroundPixel(90, 125)) << k.what;
    EXPECT_EQ(other.Pixel(50, 60), BackgroundPixel(50, 60)) << k.what;
  }
}

TEST_F(Marks, ColourBackgrounds) {
  SettingsWith("");
  Canvas back = dc.Back();
  const TColor red = RGBColor(255, 0, 0);
  // Faded: 256 bands from 255/256 of the colour at the top to black below the painted area,
  // which is one row taller than BackBuffer.
  WriteSetting(rs.settings, sb::FadeBackground, "Y");
  PaintBackgroundKind(dc, back, kBackgroundColour, red, 0, false, "");
  EXPECT_EQ(BackPixel(0, 0), RGBColor(254, 0, 0));
  EXPECT_EQ(BackPixel(429, 329), RGBColor(1, 0, 0));
  EXPECT_EQ(Canvas(rs.pictures.TableBackground).Pixel(200, 0), RGBColor(254, 0, 0));
  // On a display of 256 colours the colour is flat and the default green lighter.
  screen.bitsPerPixel = 8;
  platform::SetScreenOverride(&screen);
  PaintBackgroundKind(dc, back, kBackgroundColour, red, 0, false, "");
  EXPECT_EQ(BackPixel(0, 0), red);
  EXPECT_EQ(BackPixel(429, 329), red);
  PaintBackgroundKind(dc, back, kBackgroundDefault, red, 0, false, "");
  EXPECT_EQ(BackPixel(429, 329), RGBColor(0, 128, 0));
  // A preview paints only its canvas.
  QImage sample = platform::NewBitmap(20, 20);
  Canvas sc(sample);
  PaintBackgroundKind(dc, sc, kBackgroundColour, RGBColor(0, 0, 255), 0, true, "");
  EXPECT_EQ(sc.Pixel(19, 19), RGBColor(0, 0, 255));
  EXPECT_EQ(Canvas(rs.pictures.TableBackground).Pixel(10, 10), RGBColor(0, 128, 0));
}

// A background painted again from its kept picture leaves BackBuffer as a full painting does:
// what was drawn over it since (a card, a line pixel by pixel, a wide fill) is gone, also after
// the kept picture is changed by another colour or a resize.
TEST_F(Marks, AKeptBackgroundRestoresWhatWasDrawnOverIt) {
  SettingsWith("");
  const TColor red = RGBColor(255, 0, 0), blue = RGBColor(0, 0, 255);
  auto paint = [&](TColor c) {
    Canvas back = dc.Back();
    PaintBackgroundKind(dc, back, kBackgroundColour, c, 0, false, "");
  };
  auto drawOver = [&] {
    Canvas back = dc.Back();
    back.FillRect({20, 30, 91, 126}, RGBColor(1, 2, 3));
    back.pen = {RGBColor(4, 5, 6), platform::PenStyle::Solid, 1};
    back.MoveTo(100, 10);
    back.LineTo(300, 200);  // diagonal: many one-pixel areas
    for (int i = 0; i < 100; ++i) back.SetPixel(4 * i, 300 + i % 20, RGBColor(7, 8, 9));  // far apart
  };
  auto everywhere = [&](TColor c) {
    for (int y = 0; y < rs.pictures.BackBuffer.height(); ++y)
      for (int x = 0; x < rs.pictures.BackBuffer.width(); ++x)
        if (BackPixel(x, y) != c) return false;
    return true;
  };
  paint(red);
  drawOver();
  paint(red);
  EXPECT_TRUE(everywhere(red));
  drawOver();
  paint(blue);
  EXPECT_TRUE(everywhere(blue));
  drawOver();
  SizeTableBuffers(dc);
  paint(blue);
  EXPECT_TRUE(everywhere(blue));
}

TEST_F(Marks, LibraryPicturesAreTiledBelow500AndDrawnOnceFrom500) {
  SettingsWith("");
  const TColor tileColour = RGBColor(10, 20, 30), wholeColour = RGBColor(40, 50, 60);
  QImage tile = Solid(10, 8, tileColour);
  Canvas(tile).SetPixel(0, 0, RGBColor(70, 80, 90));
  SetResLibHandle(rs.state, testing_support::MakeLibrary({testing_support::BitmapResource("B102", tile),
                                                          testing_support::BitmapResource("B500",
                                                                                          Solid(10, 8, wholeColour))}));
  Canvas back = dc.Back();
  back.FillRect({0, 0, 430, 330}, RGBColor(1, 1, 1));
  PaintBackgroundKind(dc, back, 500, 0, 0, false, "");
  EXPECT_EQ(BackPixel(9, 7), wholeColour);
  EXPECT_EQ(BackPixel(10, 7), RGBColor(1, 1, 1));
  EXPECT_EQ(BackPixel(9, 8), RGBColor(1, 1, 1));
  EXPECT_EQ(Canvas(rs.pictures.TableBackground).Pixel(5, 5), wholeColour);
  PaintBackgroundKind(dc, back, 102, 0, 0, false, "");
  for (auto [x, y] : {std::pair{10, 0}, {420, 320}, {0, 8}}) EXPECT_EQ(BackPixel(x, y), RGBColor(70, 80, 90));
  EXPECT_EQ(BackPixel(429, 329), tileColour);
  // A fixed colour paints the colour in place of the picture.
  PaintBackgroundKind(dc, back, 102, 0, RGBColor(0, 0, 255), false, "");
  EXPECT_EQ(BackPixel(10, 0), RGBColor(0, 0, 255));
}

TEST_F(Marks, JokerLabel) {
  const TColor hearts = RGBColor(200, 10, 10);
  SetResLibHandle(rs.state, testing_support::MakeLibrary({testing_support::BitmapResource("SUIT_HEARTS",
                                                                                          Solid(9, 11, hearts))}));
  FoundationBase(0, 100, 60, {6, 105});
  FoundationBase(1, 200, 60);
  for (int ppi : {96, 120}) {
    window.ppi = ppi;
    const int h = ppi == 96 ? 16 : 17;
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    CopyBackBufferToScreen(dc);
    rs.gameObject.SetWord(mg::JokerIndicatorState, -1);
    UpdateJokerIndicators(dc);
    // The 59 x h label at (106, 40): white, its bottom and right edge black but for the first
    // pixel of each, and the suit picture at (154, 42).
    const int x = 106, y = 40, r = x + 59, b = y + h;
    for (Canvas c : {dc.Back(), dc.Screen()}) {
      EXPECT_EQ(c.Pixel(x, y), kWhite) << ppi;
      EXPECT_EQ(c.Pixel(r - 2, b - 2), kWhite) << ppi;
      EXPECT_EQ(c.Pixel(x + 1, b - 1), kBlack) << ppi;
      EXPECT_EQ(c.Pixel(r - 1, b - 1), kBlack) << ppi;
      EXPECT_EQ(c.Pixel(r - 1, y + 1), kBlack) << ppi;
      EXPECT_EQ(c.Pixel(x, b - 1), BackgroundPixel(x, b - 1)) << ppi;
      EXPECT_EQ(c.Pixel(r - 1, y), BackgroundPixel(r - 1, y)) << ppi;
      EXPECT_EQ(c.Pixel(r, y + 5), BackgroundPixel(r, y + 5)) << ppi;
      EXPECT_EQ(c.Pixel(x + 5, b), BackgroundPixel(x + 5, b)) << ppi;
      EXPECT_EQ(c.Pixel(154, 42), hearts) << ppi;
      EXPECT_EQ(c.Pixel(162, 52), hearts) << ppi;
    }
  }
  // The joker moves to the second foundation: the first label is erased from TableBackground.
  rs.piles.foundationPiles[0] = Cards({6});
  rs.piles.foundationPiles[1] = Cards({18, 105});
  UpdateJokerIndicators(dc);
  EXPECT_EQ(rs.gameObject.Word(mg::JokerIndicatorState), 204);
  for (Canvas c : {dc.Back(), dc.Screen()})
    for (int yy = 40; yy < 57; ++yy)
      for (int xx = 106; xx < 165; ++xx) ASSERT_EQ(c.Pixel(xx, yy), BackgroundPixel(xx, yy)) << xx << "," << yy;
  EXPECT_EQ(BackPixel(206, 40), kWhite);
}

// Every label's text ends left of the suit picture's place (no picture drawn here).
TEST_F(Marks, JokerTextLeavesTheSuitPictureRoom) {
  FoundationBase(0, 100, 60);
  const int x = 106, y = 40;
  for (int rank = 1; rank <= 13; ++rank) {
    DrawJokerIndicator(dc, 0, y, 9, 0, rank);
    for (int yy = y + 1; yy < y + 15; ++yy)
      for (int xx = x + 48; xx < x + 58; ++xx)
        ASSERT_EQ(BackPixel(xx, yy), kWhite) << JokerLabelText(rank, 96) << " at " << xx << "," << yy;
  }
}

}  // namespace

namespace {

// The sum puzzle's boards on a 4 x 4 grid: columns 85 pixels apart (14 pixels between cards),
// rows 110 apart.
TEST(Boards, SumsBoardAndArrow) {
  DrawingFixture f(640, 480);
  for (int c = 0; c < 16; ++c) f.Column(c, 5 + 85 * (c % 4), 5 + 110 * (c / 4), {});
  for (int r = 0; r < 4; ++r) f.rs.gameObject.SetWord(mg::SumTargets.first + r, 20 + r);
  DrawSumsBoard(f.dc);
  for (Canvas c : {f.dc.Back(), f.dc.Screen()}) {
    for (int r = 0; r < 4; ++r) {
      // The sum: a plain white 58 x 18 box right of the row, without an outline.
      const int y = 5 + 110 * r + 39;
      EXPECT_EQ(c.Pixel(351, y), kWhite) << r;
      EXPECT_EQ(c.Pixel(407, y + 16), kWhite) << r;
      EXPECT_EQ(c.Pixel(408, y), BackgroundPixel(408, y)) << r;
      EXPECT_EQ(c.Pixel(351, y + 17), BackgroundPixel(351, y + 17)) << r;
      // "+" between the columns of the row: a 14 x 16 label box filling the gap.
      for (int col = 0; col < 3; ++col) {
        const int x = 5 + 85 * col + 71, ly = 5 + 110 * r + 40;
        EXPECT_EQ(c.Pixel(x, ly), kWhite) << r << "," << col;
        EXPECT_EQ(c.Pixel(x + 1, ly + 15), kBlack) << r << "," << col;
        EXPECT_EQ(c.Pixel(x + 13, ly + 1), kBlack) << r << "," << col;
        EXPECT_EQ(c.Pixel(x + 14, ly + 5), BackgroundPixel(x + 14, ly + 5)) << r << "," << col;
      }
      EXPECT_EQ(c.Pixel(5 + 85 * 3 + 71, 5 + 110 * r + 40), BackgroundPixel(331, 5 + 110 * r + 40)) << r;
    }
    // Between two rows a bar from the first column to the end of the fourth, midway: a white
    // row over a black one.
    for (int r = 1; r < 4; ++r) {
      const int top = 5 + 110 * r - 7;
      EXPECT_EQ(c.Pixel(5, top), kWhite) << r;
      EXPECT_EQ(c.Pixel(329, top), kWhite) << r;
      EXPECT_EQ(c.Pixel(100, top + 1), kBlack) << r;
      EXPECT_EQ(c.Pixel(100, top + 2), BackgroundPixel(100, top + 2)) << r;
      EXPECT_EQ(c.Pixel(100, top - 1), BackgroundPixel(100, top - 1)) << r;
    }
  }
  // The arrow: a shaft 3 pixels wide and two strokes back from its point.
  DrawArrowMark(f.dc, 500, 300, 540);
  for (Canvas c : {f.dc.Back(), f.dc.Screen()}) {
    for (auto [x, y] : {std::pair{500, 300}, {520, 299}, {520, 301}, {540, 300}, {528, 294}, {528, 305}})
      EXPECT_EQ(c.Pixel(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : {std::pair{520, 303}, {520, 297}, {495, 300}, {545, 300}})
      EXPECT_EQ(c.Pixel(x, y), BackgroundPixel(x, y)) << x << "," << y;
  }
}

}  // namespace
