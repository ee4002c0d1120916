#include "support/media_fakes.h"

namespace testing_support {

RecordingSound::RecordingSound() { platform::SetSound(this); }
RecordingSound::~RecordingSound() { platform::SetSound(nullptr); }

bool RecordingSound::Play(const std::string& name, const std::string&, bool loop) {
  events.push_back({name, loop});
  playing = true;
  current = name;
  return true;
}

void RecordingSound::Stop() {
  events.push_back({"", false});
  playing = false;
  current.clear();
}

RecordingShell::RecordingShell() { platform::SetShell(this); }
RecordingShell::~RecordingShell() { platform::SetShell(nullptr); }

std::shared_ptr<platform::ResourceModule> MakeLibrary(const std::vector<PeResource>& resources) {
  return platform::ResourceModule::FromBytes(BuildPeModule(resources).bytes);
}

PeResource BitmapResource(const std::string& name, const QImage& image) {
  return {platform::kResTypeBitmap, "", name, 0, MakeDib24(image)};
}

PeResource WaveResource(const std::string& name, int samples) { return {0, "WAVE", name, 0, MakeWave(samples)}; }

std::vector<PeResource> CursorResources(const std::string& name, int imageId, int hotX, int hotY) {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(qRgba(0, 0, 0, 0));
  img.setPixel(hotX, hotY, qRgba(255, 0, 0, 255));
  return {{platform::kResTypeCursor, "", "", imageId, MakeCursorBody(img, hotX, hotY)},
          {platform::kResTypeGroupCursor, "", name, 0, MakeGroupCursor({{imageId, QSize(32, 32)}})}};
}

}  // namespace testing_support
