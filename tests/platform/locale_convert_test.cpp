/*
 * Checks the conversion of typed text to dates, times and numbers under US and German locales.
 * Dates come back as day numbers and times as fractions of a day, while text that can't be read
 * gives an empty optional. A virtual clock fixes the current year.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "platform/locale_convert.h"
#include "support/fakes.h"

using namespace platform;

namespace {

// Day numbers of the conversions (days since 1899-12-30).
double Day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

// The virtual clock's day lies in 2025.
struct Conversions : ::testing::Test {
  testing_support::VirtualClock clock;
  QLocale us{QLocale::English, QLocale::UnitedStates};
  QLocale de{QLocale::German, QLocale::Germany};
  // The year window is a global setting, so it is put back to 0 for the tests that follow.
  ~Conversions() override { SetTwoDigitYearWindow(0); }
};

TEST_F(Conversions, DatesByTheLocaleAndTheYearWindow) {
  // With window 50 the hundred years start at 2025 - 50 = 1975: 75 becomes 1975, while 74 falls
  // before it and becomes 2074. With window 0 two digits stay in the current century, so 99 is
  // 2099.
  const struct {
    const char* text;
    bool german;
    int window;
    std::optional<double> day;
  } cases[] = {
      {"12/31/1999", false, 0, Day(1999, 12, 31)},
      {" 2/3/2004 ", false, 0, Day(2004, 2, 3)},
      {"2/3", false, 0, Day(2025, 2, 3)},  // the current year
      {"1/1/74", false, 0, Day(2074, 1, 1)},
      {"1/1/74", false, 50, Day(2074, 1, 1)},
      {"1/1/75", false, 50, Day(1975, 1, 1)},
      {"1/1/99", false, 0, Day(2099, 1, 1)},
      {"1/1/99", false, 50, Day(1999, 1, 1)},
      {"3.2.2004", true, 0, Day(2004, 2, 3)},
      {"2/30/2001", false, 0, std::nullopt},
      {"13/1/2001", false, 0, std::nullopt},
      {"1/2/3/4", false, 0, std::nullopt},
      {"1-2-2003", false, 0, std::nullopt},
      {"12345/1/2", false, 0, std::nullopt},
      {"", false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SetTwoDigitYearWindow(c.window);
    EXPECT_EQ(TextToDate(c.text, c.german ? de : us), c.day) << c.text << " window " << c.window;
  }
}

TEST_F(Conversions, TimesAndNumbers) {
  const struct {
    const char* text;
    std::optional<double> seconds;
  } times[] = {{"9:05", 9 * 3600 + 300},      {"13:00:01", 13 * 3600 + 1}, {"12:00 AM", 0},
               {"12:30 pm", 12 * 3600 + 1800}, {"0:00 PM", std::nullopt},   {"24:00", std::nullopt},
               {"9", std::nullopt},            {"9:61", std::nullopt}};
  for (const auto& t : times) {
    auto v = TextToTime(t.text, us);
    ASSERT_EQ(v.has_value(), t.seconds.has_value()) << t.text;
    if (v) {
      // 9:05 is 32700 seconds, about 0.3785 of a day. Multiplying back can round, hence the
      // tolerance.
      EXPECT_NEAR(*v * 86400, *t.seconds, 1e-6) << t.text;
    }
  }
  EXPECT_EQ(TextToFloat(" -1.5e2 ", us), -150.0);
  EXPECT_EQ(TextToFloat("1,5", de), 1.5);
  // The US comma is no decimal sign, and it is refused even as a well-placed group separator, as
  // in 1,000.
  EXPECT_FALSE(TextToFloat("1,5", us));
  EXPECT_FALSE(TextToFloat("1,000", us));
  EXPECT_FALSE(TextToFloat("nan", us));
  EXPECT_FALSE(TextToFloat("", us));
}

}  // namespace
