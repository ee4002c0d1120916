// The settings file: the start-up copy reads every key the program knows (and writes its run
// count and players back), then a value is changed where it stands.
#include <memory>

#include "core/run_state.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteScratchFile("Data/Cfg.dat", fuzzing::Bytes(data, size));
  auto rs = std::make_unique<RunState>();
  InitSettings(rs->settings, true, fuzzing::ScratchFolder());
  CopySettingsToBuffer(rs->settings, rs->gameObject);
  platform::IniFile file = SettingsFile(rs->settings);
  (void)file.ReadString(" Users ", "User001", "");
  file.WriteString(ini::Preference, "Game", "0005");
  (void)WriteBackRandomGameType(rs->settings);
  return 0;
}
