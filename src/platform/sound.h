#pragma once
// Sound: one channel that plays WAVE data from memory, asynchronously and optionally looping.
// Playing replaces the current sound. Playback runs in the audio service's own thread, so it
// goes on while the GUI thread is busy. Tests put a recording stand-in in its place.
#include <string>

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the RIFF WAVE data (the name is for the record); the call returns at once. False,
  // with silence, when the data cannot be played.
  virtual bool Play(const std::string& name, const std::string& wave, bool loop) = 0;
  // Stops whatever is playing.
  virtual void Stop() = 0;
  // True while a sound is audible (a loop until it is stopped).
  virtual bool IsPlaying() = 0;
};

// True when the RIFF WAVE's declared sizes (the RIFF size and every chunk's up to the data
// chunk) fit its bytes and it has a format chunk of 1 to 8 channels at 4000 to 192000 samples a
// second before its data chunk. Play refuses data that fails.
bool WaveSizesFit(const std::string& wave);

Sound& GetSound();
// Replaces the sound service; nullptr puts the real one back. The caller keeps ownership.
void SetSound(Sound* sound);

// The real service over SDL2 audio, made on first use. Exposed for its own tests.
Sound& SdlSound();
// Closes the audio device (at shut-down).
void ShutdownSound();

}  // namespace platform
