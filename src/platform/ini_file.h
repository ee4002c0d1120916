#pragma once
// The settings file: an ini file with the rules of the Windows profile functions.
//   - Section and key names compare without regard to case; the first match wins.
//   - A section header is a line whose first non-blank character is '['; text elsewhere in a
//     line is never taken for a header.
//   - Blanks around section names, keys and values are not part of them, on reading and on
//     writing alike.
//   - A missing file, section or key reads as the caller's default; so does a non-number read
//     as an integer.
//   - A write creates the file, appends the section at the end when it is missing, and appends
//     the key to its section when it is missing; an existing key is changed where it stands.
//   - Lines are written with CR LF; LF or CR alone is read as well, and a UTF-8 byte-order
//     mark before the first line is passed over (a rewrite drops it).
//   - Nothing is cached: every operation opens, reads (and rewrites) and closes the file. A
//     rewrite goes through a temporary file and an atomic rename.
#include <cstdint>
#include <string>

namespace platform {

class IniFile {
 public:
  // A Windows-style or native path; it is resolved at every operation (ResolvePath).
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal with an optional sign; anything else, or a number outside 32 bits, gives def.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;

  // False when the file could not be written, or when a name or value would change the file's
  // structure (a line break anywhere, '=' in a key, ']' in a section name, an empty name, a key
  // beginning with '['). The file is then unchanged.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);

 private:
  std::string path_;
};

}  // namespace platform
