/*
 * Turns text typed in a locale's format into numbers and day counts, giving nullopt for text that
 * does not fit. Dates and times take the same path: SeparatorOf finds the divider in the locale's
 * short format, Numbers splits the text into digit groups, and the caller assigns the groups and
 * checks their ranges. TextToDate also depends on the platform clock and on the year window, which
 * is shared by the whole process.
 */
#include "platform/locale_convert.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/text.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The first character of the format that is not a letter or a blank.
char SeparatorOf(const QString& format, char fallback) {
  // Letters, blanks and quotes are parts of the pattern, so "dd.MM.yyyy" gives '.'.
  for (QChar c : format)
    if (!c.isLetter() && c != ' ' && c != '\'') return char(c.toLatin1());
  return fallback;
}

// Splits into runs of digits divided by the separator; nullopt when anything else stands there.
std::optional<std::vector<std::string>> Numbers(const std::string& text, char separator) {
  // Starting with one empty part makes empty text, a doubled separator or one at either end leave
  // an empty part, which is refused below. Blanks are dropped wherever they stand.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      parts.back() += c;
    } else if (c == separator) {
      parts.emplace_back();
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  // The limit of four digits also keeps the callers' std::stoi from overflowing.
  for (const std::string& p : parts)
    if (p.empty() || p.size() > 4) return std::nullopt;
  return parts;
}

const QDate kDayZero(1899, 12, 30);
int g_yearWindow = 0;

// The clock's fraction is the time of day; floor leaves the whole day.
int CurrentYear() { return kDayZero.addDays(int64_t(std::floor(GetClock().Now()))).year(); }

}  // namespace

std::optional<double> TextToFloat(const std::string& text, const QLocale& locale) {
  QLocale strict = locale;
  // "1,234" is refused in an English locale instead of being read as 1234.
  strict.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = strict.toDouble(ToQt(Trim(text)), &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

int TwoDigitYearWindow() { return g_yearWindow; }
void SetTwoDigitYearWindow(int years) { g_yearWindow = years; }

std::optional<double> TextToDate(const std::string& text, const QLocale& locale) {
  const int window = g_yearWindow;
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  auto parts = Numbers(Trim(text), SeparatorOf(format, '/'));
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  // The order of day, month and year in the format.
  const qsizetype d = format.indexOf('d'), m = format.indexOf('M'), y = format.indexOf('y');
  // Sorting by position gives the reading order: "M/d/yyyy" has M at 0, d at 2 and y at 4, so
  // month, day, year.
  std::vector<std::pair<qsizetype, char>> order{{d, 'd'}, {m, 'M'}, {y, 'y'}};
  std::sort(order.begin(), order.end());
  if (parts->size() == 2) order.erase(std::remove_if(order.begin(), order.end(), [](auto& o) { return o.second == 'y'; }),
                                      order.end());
  int day = 0, month = 0, year = CurrentYear();
  for (size_t i = 0; i < order.size(); ++i) {
    const int v = std::stoi((*parts)[i]);
    if (order[i].second == 'd') day = v;
    else if (order[i].second == 'M') month = v;
    else {
      year = v;
      // The number of digits typed decides, not the value: "05" is placed in a century, "0005"
      // stays the year 5.
      if ((*parts)[i].size() <= 2) {
        const int current = CurrentYear();
        if (window <= 0) {
          year += current / 100 * 100;
        } else {
          // With the current year 2024 and a window of 50, base is 1974: 80 becomes 1980, while 30
          // becomes 1930, lies before base and moves to 2030.
          const int base = current - window;
          year += base / 100 * 100;
          if (year < base) year += 100;
        }
      }
    }
  }
  // QDate does the range check, so 31 April or month 13 is refused here.
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return double(kDayZero.daysTo(date));
}

std::optional<double> TextToTime(const std::string& text, const QLocale& locale) {
  std::string s = Trim(text);
  int half = 0;  // 1 AM, 2 PM
  const std::string upper = UpperCase(s);
  const std::string am = UpperCase(FromQt(locale.amText()).value_or("AM"));
  const std::string pm = UpperCase(FromQt(locale.pmText()).value_or("PM"));
  for (const auto& [suffix, kind] : {std::pair{am, 1}, std::pair{pm, 2}, std::pair{std::string("AM"), 1},
                                     std::pair{std::string("PM"), 2}}) {
    // The suffix must be shorter than the text, so "PM" alone is not stripped.
    if (!suffix.empty() && upper.size() > suffix.size() && upper.ends_with(suffix)) {
      half = kind;
      s = Trim(s.substr(0, s.size() - suffix.size()));
      break;
    }
  }
  auto parts = Numbers(s, SeparatorOf(locale.timeFormat(QLocale::ShortFormat), ':'));
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  int h = std::stoi((*parts)[0]), m = std::stoi((*parts)[1]), sec = parts->size() == 3 ? std::stoi((*parts)[2]) : 0;
  if (half) {
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    h = h % 12 + (half == 2 ? 12 : 0);
  }
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  return (h * 3600 + m * 60 + sec) / 86400.0;
}

}  // namespace platform
