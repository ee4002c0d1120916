// The game-definition compiler: one definition text, compiled, and the data it gives printed
// back as definition text, and encoded as GAMES.DAT and decoded again.
#include <vector>

#include "core/game_definitions.h"
#include "core/games_dat.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  auto compiled = CompileGameDefinitions({{"fuzz.game", fuzzing::Bytes(data, size)}}, errors);
  if (!compiled) return 0;
  (void)PrintGamesDat(*compiled);
  const std::string encoded = EncodeGamesDat(*compiled);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < encoded.size()) {
    size_t end = encoded.find("\r\n", pos);
    if (end == std::string::npos) end = encoded.size();
    lines.push_back(encoded.substr(pos, end - pos));
    pos = end + 2;
  }
  std::string error;
  (void)DecodeGamesDat(lines, &error);
  return 0;
}
