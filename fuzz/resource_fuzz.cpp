// One resource of the module: the bytes as the body of a bitmap, of a cursor image (with a
// group naming it), of a cursor group (naming images that exist) and of a WAVE, each in a
// module of its own.
#include "fuzz_support.h"
#include "platform/resmodule.h"
#include "support/pe_writer.h"

namespace {

QImage Arrow() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(qRgba(255, 255, 255, 255));
  return img;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using testing_support::BuildPeModule;
  const std::string body = fuzzing::Bytes(data, size);
  static const std::string arrow = testing_support::MakeCursorBody(Arrow(), 1, 1);
  static const std::string group = testing_support::MakeGroupCursor({{7, QSize(32, 32)}});
  auto module = platform::ResourceModule::FromBytes(
      BuildPeModule({{platform::kResTypeBitmap, "", "PIC", 0, body},
                     {platform::kResTypeCursor, "", "", 7, body},
                     {platform::kResTypeGroupCursor, "", "CUR", 0, group},
                     {platform::kResTypeCursor, "", "", 8, arrow},
                     {platform::kResTypeGroupCursor, "", "GROUP", 0, body},
                     {0, "WAVE", "card_up", 0, body}})
          .bytes);
  (void)module->LoadBitmap("PIC");
  (void)module->LoadCursor("CUR");
  (void)module->LoadCursor("GROUP");
  (void)module->LoadCursorGroup("GROUP");
  (void)module->LoadWave("card_up");
  return 0;
}
