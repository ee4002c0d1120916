#include <gtest/gtest.h>

#include <set>

#include "platform/color.h"
#include "platform/random.h"
#include "platform/text.h"
#include "support/fakes.h"

using namespace platform;

namespace {

TEST(Random, StaysInRangeAndRepeatsWithTheSeed) {
  SeedRandom(42);
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int r = Random(10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    first.push_back(r);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 10u);
  SeedRandom(42);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(Random(10), first[size_t(i)]);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
}

TEST(Colors, PlainAndSystemColours) {
  EXPECT_EQ(ColorToRGB(32768), RGBColor(0, 128, 0));
  EXPECT_EQ(ColorToRGB(-2147483633), RGBColor(192, 192, 192));
  EXPECT_EQ(kButtonFace, -2147483633);
  EXPECT_EQ(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGBColor(10, 20, 30));
}

TEST(Text, Latin1Boundary) {
  std::string s = "Caf\xe9";
  EXPECT_EQ(FromQt(ToQt(s)).value(), s);
  EXPECT_FALSE(FromQt(QString::fromUtf8("\xe2\x82\xac")));  // the euro sign has no Latin-1 code
  EXPECT_TRUE(SameTextNoCase("Freecell", "FREECELL"));
  EXPECT_EQ(LowerCase("TRV.RGF"), "trv.rgf");
}

// The one decimal reader and the one trim every reader of the program goes through.
TEST(Text, DecimalsAndTrims) {
  const std::pair<const char*, std::optional<int64_t>> numbers[] = {
      {"12", 12}, {"-5", -5}, {"+3", 3}, {"007", 7}, {"999999999999999999", 999999999999999999},
      {"", std::nullopt}, {"-", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"1.5", std::nullopt}, {"12x", std::nullopt}, {"9999999999999999999", std::nullopt}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(ParseDecimalText(text), value) << text;
  EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(TrimBlanks("  a b  ", true, true), "a b");
  EXPECT_EQ(TrimBlanks("  a b  ", true, false), "a b  ");
  EXPECT_EQ(TrimBlanks("  a b  ", false, true), "  a b");
  EXPECT_EQ(TrimBlanks("\t a\t", true, true, " \t"), "a");
  EXPECT_EQ(TrimBlanks("   ", true, true), "");
}

TEST(Terminate, TestsCatchTheExit) {
  testing_support::TerminateGuard guard;
  try {
    TerminateProcess(3);
    FAIL();
  } catch (const testing_support::ProcessTerminated& e) {
    EXPECT_EQ(e.code, 3);
  }
}

}  // namespace
