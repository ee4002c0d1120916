#pragma once
// Recording stand-ins for the sound service and the desktop's link handler, and a resource
// library made in memory, for tests of every layer.
#include <memory>
#include <string>
#include <vector>

#include "platform/resmodule.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "support/pe_writer.h"

namespace testing_support {

struct PlayedSound {
  std::string name;  // "" for a stop
  bool loop = false;
  bool operator==(const PlayedSound&) const = default;
};

// Records every play and stop; installed for its lifetime.
class RecordingSound final : public platform::Sound {
 public:
  RecordingSound();
  ~RecordingSound() override;
  bool Play(const std::string& name, const std::string& wave, bool loop) override;
  void Stop() override;
  bool IsPlaying() override { return playing; }

  std::vector<PlayedSound> events;  // plays and stops in order
  bool playing = false;
  std::string current;  // the name of what plays
};

class RecordingShell final : public platform::Shell {
 public:
  RecordingShell();
  ~RecordingShell() override;
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return answer;
  }
  std::vector<std::string> opened;
  bool answer = true;
};

// A library built in memory from the resources.
std::shared_ptr<platform::ResourceModule> MakeLibrary(const std::vector<PeResource>& resources);
// Resource entries of the three kinds.
PeResource BitmapResource(const std::string& name, const QImage& image);
PeResource WaveResource(const std::string& name, int samples = 64);
// A group cursor with its one image under the given image id.
std::vector<PeResource> CursorResources(const std::string& name, int imageId, int hotX, int hotY);

}  // namespace testing_support
