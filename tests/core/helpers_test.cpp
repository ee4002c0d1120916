#include <gtest/gtest.h>

#include "core/helpers.h"
#include "support/fakes.h"

using platform::Rect;

namespace {

TEST(Helpers, Texts) {
  EXPECT_EQ(RightChars("ABC", 5), "ABC");
  EXPECT_EQ(RightChars("ABC", 0), "");
  EXPECT_EQ(RightChars("ABC", 2), "BC");
  EXPECT_EQ(PadRightTo("ABCDE", 3), "ABC");
  EXPECT_EQ(PadRightTo("AB", 4), "AB  ");
  EXPECT_EQ(PadRightTo("ABC", 3), "ABC");
  EXPECT_EQ(ReplaceSubstring("world", 1, 0, "hello "), "hello world");
  EXPECT_EQ(ReplaceSubstring("abcdef", 2, 3, "X"), "aXef");
  EXPECT_EQ(ReplaceSubstring("abcdef", 5, 10, ""), "abcd");
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', -1), "");
  EXPECT_EQ(SpaceString(2), "  ");
  EXPECT_EQ(TrimTrailingSpaces(" a b \t  "), " a b \t");
  EXPECT_EQ(TrimLeadingSpaces("  a "), "a ");
  EXPECT_EQ(TrimTrailingSpaces("   "), "");
  EXPECT_EQ(LargerOf(3, -4), 3);
  EXPECT_EQ(PowerInt(2, 10), 1024);
  EXPECT_EQ(PowerInt(5, 0), 1);
  EXPECT_EQ(PowerInt(5, -2), 1);
}

TEST(Helpers, IntToZeroPadded) {
  struct Case { int64_t v; int w; const char* out; };
  const Case cases[] = {{7, 3, "007"},       {-1, 4, "-001"},  {-5, 4, "-005"}, {1234, 3, "***"},
                        {-100, 4, "-100"},   {-1000, 4, "****"}, {0, 3, "000"}, {108, 3, "108"},
                        {1, 4, "0001"},      {99999, 5, "99999"}};
  for (const Case& c : cases) EXPECT_EQ(IntToZeroPadded(c.v, c.w), c.out) << c.v << "/" << c.w;
}

TEST(Helpers, WaitsUseTheClock) {
  testing_support::VirtualClock clock;
  int64_t t0 = clock.TickCount();
  BusyWait(0);
  EXPECT_EQ(clock.TickCount(), t0);
  EXPECT_EQ(clock.messagePasses, 0);
  WaitProcessingMessages(0);
  EXPECT_EQ(clock.messagePasses, 1);
  BusyWait(800);
  DrawingBusyWait(10);
  EXPECT_EQ(clock.TickCount(), t0 + 810);
  EXPECT_EQ(clock.messagePasses, 1);
}

TEST(Helpers, RealWaitNeverEndsEarly) {
  platform::Clock& real = platform::GetClock();
  int64_t t0 = real.TickCount();
  BusyWait(20);
  EXPECT_GE(real.TickCount() - t0, 20);
}

TEST(Helpers, InfoBoxAndBeep) {
  testing_support::RecordingDialogs dialogs;
  ShowInfoMessage("Hello");
  SystemBeep(0);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].icon, platform::BoxIcon::Information);
  EXPECT_EQ(dialogs.boxes[0].text, "Hello");
  EXPECT_EQ(dialogs.beeps, std::vector<int>{0});
}

TEST(Helpers, ScreenColorCount) {
  EXPECT_EQ(ScreenColorCount(32, 1), 999999999);
  EXPECT_EQ(ScreenColorCount(8, 1), 256);
  EXPECT_EQ(ScreenColorCount(4, 2), 256);
  EXPECT_EQ(ScreenColorCount(24, 1), 16777216);
}

TEST(Helpers, RectangleOverlap) {
  struct Case { const char* what; Rect d, p; bool overlap; int32_t area; };
  const Case cases[] = {
      {"top-left corner inside", {10, 10, 80, 100}, {0, 0, 50, 50}, true, 40 * 40},
      {"bottom-right corner inside", {0, 0, 50, 50}, {30, 40, 100, 100}, true, 20 * 10},
      {"top-right corner inside", {0, 20, 50, 90}, {40, 0, 100, 60}, true, 10 * 40},
      {"bottom-left corner inside", {40, 0, 100, 60}, {0, 20, 50, 90}, true, 10 * 40},
      {"wider on both sides", {0, 0, 200, 100}, {50, 10, 100, 60}, false, 0},
      {"thin pile between sampled heights", {10, 0, 80, 200}, {0, 60, 100, 90}, false, 0},
      {"left edge inside, sampled height hits", {10, 0, 80, 200}, {0, 40, 50, 60}, true, (50 - 10) * 200},
      {"right edge inside, sampled height hits", {10, 0, 80, 200}, {60, 90, 100, 110}, true, (80 - 60) * 200},
      {"touching edge", {50, 0, 100, 50}, {0, 0, 50, 50}, true, 0},
      {"apart", {200, 200, 250, 250}, {0, 0, 50, 50}, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectsOverlap(c.d, c.p), c.overlap) << c.what;
    EXPECT_EQ(RectsOverlapArea(c.d, c.p), c.area) << c.what;
  }
  // 16-bit extremes do not overflow.
  EXPECT_EQ(RectsOverlapArea({-32768, -32768, 0, 0}, {-32768, -32768, 32767, 32767}), INT32_MAX);
}

TEST(Helpers, VerticalGradient) {
  QImage img(4, 256, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::Canvas canvas(img);
  FillVerticalGradient(canvas, Rect{0, 0, 4, 256}, platform::RGBColor(0, 64, 200), 0);
  EXPECT_EQ(canvas.Pixel(0, 255), 0);                                   // band 0 is the bottom colour
  EXPECT_EQ(canvas.Pixel(3, 0), platform::RGBColor(0, 64, 199));       // band 255 at the top
  EXPECT_EQ(canvas.Pixel(0, 128), platform::RGBColor(0, 32, 99));
  // A system colour on top is converted to its plain colour; the band stretches over a taller rect.
  QImage tall(2, 600, QImage::Format_RGB32);
  platform::Canvas c2(tall);
  FillVerticalGradient(c2, Rect{0, 0, 2, 600}, platform::kButtonFace, 0);
  EXPECT_EQ(c2.Pixel(1, 0), platform::RGBColor(191, 191, 191));
  EXPECT_EQ(c2.Pixel(1, 599), 0);
}

TEST(Helpers, DirExists) {
  testing_support::TempFolder tmp;
  tmp.Write("Data/x.txt", "x");
  EXPECT_TRUE(DirExists(tmp.path() + "DATA"));
  EXPECT_FALSE(DirExists(tmp.path() + "Data\\x.txt"));
  EXPECT_FALSE(DirExists(tmp.path() + "nothing"));
}

TEST(Helpers, CodedTexts) {
  EXPECT_EQ(ShiftCharsText("004 001 10Freecell"), "__c __` `_uC6646==");
  EXPECT_EQ(ShiftCharsText("-1        "), "\\`        ");
  std::string all;
  for (int c = 1; c < 256; ++c) all += char(c);
  EXPECT_EQ(ShiftCharsText(ShiftCharsText(all)), all);
  EXPECT_EQ(ShiftCharsText("!O~P"), "P~O!");

  std::string key = "k3y";
  std::string text = std::string("Player 1\xff\x01", 10);
  std::string coded = AddKeyText(text, key);
  EXPECT_EQ(coded.size(), text.size());
  EXPECT_EQ(coded[0], char('P' + 'k'));
  EXPECT_EQ(SubtractKeyText(coded, key), text);

  EXPECT_NE(TextCheckValue("ab"), TextCheckValue("ba"));
  EXPECT_NE(TextCheckValue("abc"), TextCheckValue("abd"));
  EXPECT_EQ(TextCheckValue("abc"), TextCheckValue("abc"));

  const std::string s = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(PickInterleavedChars(s, 1), "BCEFHI");
  EXPECT_EQ(PickInterleavedChars(s, 2), "CDFGIJ");
  EXPECT_EQ(PickInterleavedChars(s, 3), "ACEGIKMOQSUW");
  EXPECT_EQ(PickInterleavedChars(s, 4), "BDFHJLNPRTVX");
  EXPECT_EQ(PickInterleavedChars(s, 5), "");
  EXPECT_EQ(PickInterleavedChars("AB", 1), "");
  EXPECT_EQ(PickInterleavedChars("ABCDEFGHI", 2), "");  // too short for the last piece
  for (int mode : {1, 2}) {
    const std::string body = PlaceInterleavedChars("123456", "abcd", mode);
    ASSERT_EQ(body.size(), 10u);
    EXPECT_EQ(PickInterleavedChars(body, mode), "123456");
    std::string filler;
    for (char c : body)
      if (c >= 'a') filler += c;
    EXPECT_EQ(filler, "abcd");
  }
  EXPECT_EQ(PlaceInterleavedChars("123456", "abcd", 1), "a12b34c56d");
  EXPECT_EQ(PlaceInterleavedChars("12345", "abcd", 1), "");
}

}  // namespace
