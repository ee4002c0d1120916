#include "platform/text.h"

#include <QLocale>

namespace platform {

QString ToQt(const std::string& latin1) {
  return QString::fromLatin1(latin1.data(), qsizetype(latin1.size()));
}

std::optional<std::string> FromQt(const QString& text) {
  std::string out;
  out.reserve(size_t(text.size()));
  for (QChar c : text) {
    if (c.unicode() > 0xFF) return std::nullopt;
    out += char(c.unicode());
  }
  return out;
}

char LowerCaseChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char UpperCaseChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string LowerCase(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = LowerCaseChar(c);
  return out;
}

std::string UpperCase(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = UpperCaseChar(c);
  return out;
}

bool SameTextNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerCaseChar(a[i]) != LowerCaseChar(b[i])) return false;
  return true;
}

std::optional<int64_t> ParseDecimalText(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text.size() - i > 18) return std::nullopt;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return negative ? -v : v;
}

std::optional<int32_t> ParseInt32(const std::string& text) {
  const auto v = ParseDecimalText(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return int32_t(*v);
}

std::string TrimBlanks(std::string_view text, bool leading, bool trailing, std::string_view blanks) {
  size_t b = 0, e = text.size();
  if (leading)
    while (b < e && blanks.find(text[b]) != std::string_view::npos) ++b;
  if (trailing)
    while (e > b && blanks.find(text[e - 1]) != std::string_view::npos) --e;
  return std::string(text.substr(b, e - b));
}

std::string TimeSeparator() {
  // The character that follows the hours in the short time format ("HH:mm", "h.mm AP").
  const QString format = QLocale().timeFormat(QLocale::ShortFormat);
  qsizetype i = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
  if (i >= 0) {
    while (i < format.size() && (format[i] == QLatin1Char('h') || format[i] == QLatin1Char('H'))) ++i;
    if (i < format.size()) {
      const QChar c = format[i];
      if (!c.isLetterOrNumber() && !c.isSpace() && c != QLatin1Char('\'') && c.unicode() <= 0xFF)
        return std::string(1, char(c.unicode()));
    }
  }
  return ":";
}

int CompareNames(const std::string& a, const std::string& b) {
  const int folded = QString::localeAwareCompare(ToQt(a).toCaseFolded(), ToQt(b).toCaseFolded());
  if (folded != 0) return folded;
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace platform
