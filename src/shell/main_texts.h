#pragma once
// The main window's texts: menu captions with the program's name put in, the caption with the
// game and the deal number, and the clock.
#include <cstdint>
#include <string>

// Replaces the first occurrence of each of "[Program]", "[Program_sw]", "[GameNum_sw]" and
// "[GameNum_fw]", in that order; later occurrences stay.
std::string ReplacePlaceholders(const std::string& text);

// "Mirtello 5.6  [<game>]", then "  [<deal number>]" when there is one.
std::string MainCaption(const std::string& gameName, const std::string& dealNumber);

// The locale's separator of hours, minutes and seconds.
char TimeSeparator();
// Elapsed milliseconds as "h:nn:ss"; negative times show 0:00:00.
std::string ClockText(int64_t elapsedMs, char separator = ':');
