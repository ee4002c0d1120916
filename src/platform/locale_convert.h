#pragma once
// Texts to numbers, dates and times by the locale's formats, with the class library's rules.
// Dates and times are day counts: days since 1899-12-30, the time of day as the fraction.
#include <optional>
#include <string>

#include <QLocale>

namespace platform {

// Blanks around the number, a sign, digits with the locale's decimal separator and an exponent;
// group separators, infinities and NaNs are refused.
std::optional<double> TextToFloat(const std::string& text, const QLocale& locale = QLocale());

// Two or three numbers in the order of the locale's short date format, divided by its date
// separator; without a year the current year (of the platform clock) is taken. A year of one or
// two digits is placed by the two-digit-year window: 0 (the default) puts it in the current
// century; a window w puts it in the hundred years that begin w years before the current year.
std::optional<double> TextToDate(const std::string& text, const QLocale& locale = QLocale());
int TwoDigitYearWindow();
void SetTwoDigitYearWindow(int years);

// Hours and minutes, optionally seconds, divided by the locale's time separator, with an
// optional AM / PM (the locale's texts, or "AM" and "PM", any case).
std::optional<double> TextToTime(const std::string& text, const QLocale& locale = QLocale());

}  // namespace platform
