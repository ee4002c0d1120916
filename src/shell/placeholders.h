#pragma once
// The placeholders of menu captions and dialog texts.
#include <string>

// The text with the first occurrence of "[Program]", "[Program_sw]", "[GameNum_sw]" and
// "[GameNum_fw]" replaced, in that order; later occurrences stay.
std::string ReplacePlaceholders(const std::string& text);
