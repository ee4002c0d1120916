// Windows bitmap files (custom backgrounds and card pictures): the size from the header, then
// the picture.
#include "fuzz_support.h"
#include "platform/pictures.h"
#include "platform/resmodule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzzing::Bytes(data, size);
  const std::string path = fuzzing::WriteScratchFile("picture.bmp", bytes);
  (void)platform::ReadBmpSize(path);
  (void)platform::LoadBmpPicture(path);
  if (bytes.size() > 14) (void)platform::DecodeDib(bytes.substr(14));  // the same as a bitmap resource
  return 0;
}
