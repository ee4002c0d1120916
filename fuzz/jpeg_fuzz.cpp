// JPEG pictures (custom backgrounds).
#include "fuzz_support.h"
#include "platform/pictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)platform::DecodeJpeg(fuzzing::Bytes(data, size));
  return 0;
}
