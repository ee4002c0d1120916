// The resource module (TRV.RGF): opened from the bytes, then every resource it lists read the
// way the program reads its kind.
#include "fuzz_support.h"
#include "platform/resmodule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto module = platform::ResourceModule::FromBytes(fuzzing::Bytes(data, size));
  if (!module->IsOpen()) return 0;
  int budget = 64;  // a module of thousands of resources need not be read whole every time
  for (const std::string& name : module->Names(platform::kResTypeBitmap))
    if (budget-- > 0) (void)module->LoadBitmap(name);
  for (const std::string& name : module->Names(platform::kResTypeGroupCursor))
    if (budget-- > 0) (void)module->LoadCursor(name);
  (void)module->LoadWave("card_up");
  (void)module->Find("WAVE", "Won");
  return 0;
}
