#include "shell/placeholders.h"

#include <array>
#include <utility>

std::string ReplacePlaceholders(const std::string& text) {
  static const std::array<std::pair<const char*, const char*>, 4> kPlaceholders{{
      {"[Program]", "Mirtello"},
      {"[Program_sw]", "Trivanto 2001"},
      {"[GameNum_sw]", "305"},
      {"[GameNum_fw]", "12"},
  }};
  std::string s = text;
  for (const auto& [placeholder, replacement] : kPlaceholders) {
    std::string::size_type at = s.find(placeholder);
    if (at != std::string::npos) s.replace(at, std::string(placeholder).size(), replacement);
  }
  return s;
}
