#pragma once
// All of the program's texts are single-byte (Latin-1) strings; Qt strings appear only at the
// widget boundary.
#include <optional>
#include <string>

#include <QString>

namespace platform {

QString ToQt(const std::string& latin1);
// nullopt when the text holds a character that Latin-1 cannot store.
std::optional<std::string> FromQt(const QString& text);

// ASCII-only case folding, as the program's file and key comparisons use it.
std::string LowerCase(const std::string& s);
std::string UpperCase(const std::string& s);
bool SameTextNoCase(const std::string& a, const std::string& b);

}  // namespace platform
