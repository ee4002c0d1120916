// The section reader, the reader of section names and lines, and the writer of one entry, on
// any file content. The input is a name, a byte 0, then the file. Once an entry was written it
// must read back, and no other section may be lost.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/stat_files.h"
#include "stat_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [name, content] = stat_fuzz::Split(data, size, 64);
  const std::string path = stat_fuzz::Put("Data/Stat.dat", content);

  const std::vector<std::string> names = ReadSectionNames(path);
  for (const std::string& section : names) ReadSectionLines(path, section);
  std::vector<std::string> values;
  ReadSectionValues(path, name, {name, "Version"}, values, {"a", "b"});
  if (values.size() != 2) abort();

  const std::string section = name.empty() ? "1" : name;
  const std::string value = "000001 000002";
  if (WriteSectionValue(path, section, "Bob", value)) {
    if (!ReadSectionValues(path, section, {"Bob"}, values, {""}) || values[0] != value) abort();
    const std::vector<std::string> after = ReadSectionNames(path);
    if (after.size() < names.size()) abort();
    for (size_t i = 0; i < names.size(); ++i)
      if (after[i] != names[i]) abort();
  }
  return 0;
}
