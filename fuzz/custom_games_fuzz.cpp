// The custom games file (DATA\GAM_CUST.DAT): the list of custom games and the base game and
// rule line of each.
#include <vector>

#include "core/catalog.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteScratchFile("DATA/GAM_CUST.DAT", fuzzing::Bytes(data, size));
  GamesCatalog catalog;
  catalog.programFolder = fuzzing::ScratchFolder();
  std::vector<std::string> names, rules, all;
  std::vector<int> numbers, bases;
  LoadCustomGames(catalog, names, numbers, bases, rules);
  for (int number : numbers) {
    int base = 0;
    std::string rule;
    GetCustomGameBase(catalog, number, base, rule);
    std::string name;
    GetGameName(catalog, number, name);
    (void)GetGameType(catalog, number);
  }
  GetAllGameNames(catalog, all);
  return 0;
}
