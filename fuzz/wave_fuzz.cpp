// WAVE data: the size check, and what passes it played (on the dummy audio driver) as a
// sound of the program.
#include "fuzz_support.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string wave = fuzzing::Bytes(data, size);
  if (platform::WaveSizesFit(wave)) {
    platform::Sound& sound = platform::SdlSound();
    sound.Play("fuzz", wave, false);
    sound.Stop();
  }
  return 0;
}
