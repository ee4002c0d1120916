#include "platform/ini_file.h"

#include <optional>
#include <vector>

#include "platform/paths.h"
#include "platform/text.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) { return TrimBlanks(s, true, true, " \t"); }

// The section name when the line is a header, else nullopt. A header without its closing
// bracket names the rest of the line.
std::optional<std::string> HeaderName(const std::string& line) {
  size_t b = 0;
  while (b < line.size() && IsBlank(line[b])) ++b;
  if (b >= line.size() || line[b] != '[') return std::nullopt;
  size_t close = line.find(']', b + 1);
  return Trim(line.substr(b + 1, close == std::string::npos ? std::string::npos : close - b - 1));
}

// The key of a "key=value" line (trimmed), or nullopt for a line without '='.
std::optional<std::string> KeyOf(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

struct Found {
  size_t header = std::string::npos;  // line index of the section header
  size_t end = 0;                      // first line after the section
  size_t keyLine = std::string::npos;  // line index of the key inside the section
};

// Names compare trimmed, as they are written.
Found Find(const std::vector<std::string>& lines, const std::string& sectionName, const std::string& keyName) {
  const std::string section = Trim(sectionName), key = Trim(keyName);
  Found f;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = HeaderName(lines[i]);
    if (name && SameTextNoCase(*name, section)) {
      f.header = i;
      break;
    }
  }
  if (f.header == std::string::npos) return f;
  f.end = lines.size();
  for (size_t i = f.header + 1; i < lines.size(); ++i) {
    if (HeaderName(lines[i])) {
      f.end = i;
      break;
    }
    auto k = KeyOf(lines[i]);
    if (f.keyLine == std::string::npos && k && SameTextNoCase(*k, key)) f.keyLine = i;
  }
  return f;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool SafeNames(const std::string& section, const std::string& key, const std::string& value) {
  std::string s = Trim(section), k = Trim(key);
  if (s.empty() || k.empty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (s.find(']') != std::string::npos) return false;
  if (k.find('=') != std::string::npos || k[0] == '[') return false;
  return true;
}

}  // namespace

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  auto lines = ReadTextLines(path_);
  if (!lines) return def;
  Found f = Find(*lines, section, key);
  if (f.keyLine == std::string::npos) return def;
  const std::string& line = (*lines)[f.keyLine];
  return Trim(line.substr(line.find('=') + 1));
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
  return ParseInt32(ReadString(section, key, "")).value_or(def);
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (!SafeNames(section, key, value)) return false;
  std::vector<std::string> lines;
  if (auto read = ReadTextLines(path_)) {
    lines = std::move(*read);
  } else if (FileExists(path_)) {
    return false;  // there but unreadable: rewriting it would lose its content
  }
  const std::string k = Trim(key), v = Trim(value);
  Found f = Find(lines, section, k);
  if (f.header == std::string::npos) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + Trim(section) + "]");
    lines.push_back(k + "=" + v);
  } else if (f.keyLine != std::string::npos) {
    std::string& line = lines[f.keyLine];
    line = line.substr(0, line.find('=')) + "=" + v;  // the key keeps its spelling
  } else {
    // After the section's last non-blank line, so the blank line before the next header stays.
    size_t at = f.end;
    while (at > f.header + 1 && Trim(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + std::ptrdiff_t(at), k + "=" + v);
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return ReplaceFile(path_, bytes);
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

}  // namespace platform
