#include "shell/main_texts.h"

#include <QLocale>

#include <cstdio>

namespace {

struct Placeholder {
  const char* text;
  const char* replacement;
};

constexpr Placeholder kPlaceholders[] = {
    {"[Program]", "Mirtello"},
    {"[Program_sw]", "Trivanto 2001"},
    {"[GameNum_sw]", "305"},
    {"[GameNum_fw]", "12"},
};

constexpr const char* kVersionText = "5.6";
constexpr size_t kCaptionNameLength = 50;

}  // namespace

std::string ReplacePlaceholders(const std::string& text) {
  std::string out = text;
  for (const Placeholder& p : kPlaceholders) {
    const std::string key = p.text;
    size_t at = out.find(key);
    if (at != std::string::npos) out.replace(at, key.size(), p.replacement);
  }
  return out;
}

std::string MainCaption(const std::string& gameName, const std::string& dealNumber) {
  std::string caption = std::string("Mirtello ") + kVersionText + "  [" + gameName.substr(0, kCaptionNameLength) + "]";
  if (!dealNumber.empty()) caption += "  [" + dealNumber + "]";
  return caption;
}

char TimeSeparator() {
  // The first character of the short time format that is not part of a field.
  const QString format = QLocale().timeFormat(QLocale::ShortFormat);
  for (QChar c : format)
    if (!c.isLetter() && !c.isSpace() && c.unicode() < 128) return char(c.unicode());
  return ':';
}

std::string ClockText(int64_t elapsedMs, char separator) {
  const int64_t seconds = elapsedMs > 0 ? elapsedMs / 1000 : 0;
  char text[40];
  std::snprintf(text, sizeof text, "%lld%c%02d%c%02d", static_cast<long long>(seconds / 3600), separator,
                int(seconds / 60 % 60), separator, int(seconds % 60));
  return text;
}
