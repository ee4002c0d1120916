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

std::string LowerCase(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string UpperCase(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

bool SameTextNoCase(const std::string& a, const std::string& b) { return LowerCase(a) == LowerCase(b); }

std::optional<int32_t> ParseInt32(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    if (v > int64_t(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return int32_t(v);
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

}  // namespace platform
