// The block search against a plain search of the whole file. The input is the text, a byte 0,
// then the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/stat_files.h"
#include "stat_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [text, content] = stat_fuzz::Split(data, size, 20000);
  // Long enough files to cross block boundaries, made from short inputs.
  std::string file;
  while (file.size() < 9000 && !content.empty()) file += content;
  const std::string path = stat_fuzz::Put("search.dat", file);
  int64_t offset = -1;
  const bool found = FindTextInFile(path, text, offset);
  const size_t expected = text.empty() ? std::string::npos : file.find(text);
  if (found != (expected != std::string::npos)) abort();
  if (found && size_t(offset) != expected) abort();
  return 0;
}
