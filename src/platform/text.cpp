#include "platform/text.h"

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

}  // namespace platform
