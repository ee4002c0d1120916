#pragma once
// All of the program's texts are single-byte (Latin-1) strings; Qt strings appear only at the
// widget boundary.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace platform {

QString ToQt(const std::string& latin1);
// nullopt when the text holds a character that Latin-1 cannot store.
std::optional<std::string> FromQt(const QString& text);

// ASCII-only case folding, as the program's file and key comparisons use it.
char LowerCaseChar(char c);
char UpperCaseChar(char c);
std::string LowerCase(const std::string& s);
std::string UpperCase(const std::string& s);
bool SameTextNoCase(const std::string& a, const std::string& b);
// The one order of names (players, games): case-folded and locale-aware, ties broken by the
// plain bytes so that the order is total.
int CompareNames(const std::string& a, const std::string& b);
inline bool NameLess(const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; }

// The program's one decimal reader: an optional sign and 1 to 18 digits, nothing else around
// them; nullopt for any other text.
std::optional<int64_t> ParseDecimalText(std::string_view text);
// Decimal with an optional sign and nothing else; nullopt for any other text or a number
// outside 32 bits.
std::optional<int32_t> ParseInt32(const std::string& text);

// The separator of hours, minutes and seconds in the locale's time format (":" when the format
// shows none).
std::string TimeSeparator();

// The program's one trim: the characters of blanks taken off the chosen ends.
std::string TrimBlanks(std::string_view text, bool leading, bool trailing, std::string_view blanks = " ");

}  // namespace platform
