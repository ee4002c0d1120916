// Cursors: the bytes split at their first byte's count into a cursor group and the image it
// names, in a module of their own, read as the program sets its table cursors.
#include "fuzz_support.h"
#include "platform/resmodule.h"
#include "support/pe_writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string bytes = fuzzing::Bytes(data + 1, size - 1);
  const size_t cut = std::min<size_t>(6 + 14 * size_t(data[0] % 8), bytes.size());
  auto module = platform::ResourceModule::FromBytes(
      testing_support::BuildPeModule({{platform::kResTypeGroupCursor, "", "CUR", 0, bytes.substr(0, cut)},
                                      {platform::kResTypeCursor, "", "", 1, bytes.substr(cut)},
                                      {platform::kResTypeCursor, "", "", 2, bytes.substr(cut)}})
          .bytes);
  (void)module->LoadCursor("CUR");
  (void)module->LoadCursorGroup("CUR");
  return 0;
}
