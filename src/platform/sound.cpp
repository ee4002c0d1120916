#include "platform/sound.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace platform {
namespace {

// SDL decodes the WAVE data into a buffer; the device callback copies it out in the audio thread.
class SdlPlayer final : public Sound {
 public:
  ~SdlPlayer() override { Close(); }

  bool Play(const std::string&, const std::string& wave, bool loop) override {
    Stop();
    if (!WaveSizesFit(wave) || wave.size() > size_t(INT32_MAX)) return false;
    if (!Init()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), int(wave.size()));
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    if (length == 0) {
      SDL_FreeWAV(buffer);
      return false;
    }
    if (!device_ || spec.freq != spec_.freq || spec.format != spec_.format || spec.channels != spec_.channels) {
      CloseDevice();
      SDL_AudioSpec want = spec;
      want.callback = &SdlPlayer::Callback;
      want.userdata = this;
      want.samples = 2048;
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);  // SDL converts for the device
      if (!device_) {
        SDL_FreeWAV(buffer);
        return false;
      }
    }
    SDL_LockAudioDevice(device_);
    buffer_ = buffer;
    length_ = length;
    position_ = 0;
    loop_ = loop;
    playing_ = true;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Stop() override {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    Uint8* old = buffer_;
    buffer_ = nullptr;
    length_ = position_ = 0;
    playing_ = false;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 1);
    if (old) SDL_FreeWAV(old);
  }

  bool IsPlaying() override {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    bool p = playing_;
    SDL_UnlockAudioDevice(device_);
    return p;
  }

  void Close() {
    CloseDevice();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised_ = false;
  }

 private:
  bool Init() {
    if (!initialised_) {
      // The audio subsystem brings SDL's event layer, whose signal handlers would swallow the
      // program's SIGINT and SIGTERM.
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return initialised_;
  }

  void CloseDevice() {
    if (!device_) return;
    Stop();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

  static void Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlPlayer*>(userdata);
    int done = 0;
    while (done < len) {
      if (!self->playing_ || !self->buffer_) {
        std::memset(stream + done, self->spec_.silence, size_t(len - done));
        return;
      }
      Uint32 left = self->length_ - self->position_;
      Uint32 n = std::min<Uint32>(left, Uint32(len - done));
      std::memcpy(stream + done, self->buffer_ + self->position_, n);
      done += int(n);
      self->position_ += n;
      if (self->position_ >= self->length_) {
        if (self->loop_) self->position_ = 0;
        else self->playing_ = false;
      }
    }
  }

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  // Guarded by the device lock.
  Uint8* buffer_ = nullptr;
  Uint32 length_ = 0;
  Uint32 position_ = 0;
  bool loop_ = false;
  bool playing_ = false;
};

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) | (uint32_t(uint8_t(b[at + 2])) << 16) |
         (uint32_t(uint8_t(b[at + 3])) << 24);
}

SdlPlayer* g_sdl = nullptr;
Sound* g_sound = nullptr;

}  // namespace

bool WaveSizesFit(const std::string& wave) {
  if (wave.size() < 12 || wave.compare(0, 4, "RIFF") != 0 || wave.compare(8, 4, "WAVE") != 0) return false;
  if (Le32(wave, 4) > wave.size() - 8) return false;
  bool format = false;
  for (size_t at = 12; at + 8 <= wave.size();) {
    const uint64_t size = Le32(wave, at + 4);
    if (size > wave.size() - at - 8) return false;
    if (wave.compare(at, 4, "fmt ") == 0) {
      // A device opened at a rate of a few samples a second would hold each buffer for
      // minutes, and closing it waits for that.
      if (size < 16) return false;
      const uint32_t channels = uint8_t(wave[at + 10]) | (uint8_t(wave[at + 11]) << 8);
      const uint32_t rate = Le32(wave, at + 12);
      if (channels < 1 || channels > 8 || rate < 4000 || rate > 192000) return false;
      format = true;
    }
    if (wave.compare(at, 4, "data") == 0) return format;
    at += 8 + size_t(size) + size_t(size & 1);  // chunks are padded to an even size
  }
  return false;
}

Sound& SdlSound() {
  if (!g_sdl) g_sdl = new SdlPlayer;  // lives until ShutdownSound; no static destructor order issues
  return *g_sdl;
}

Sound& GetSound() { return g_sound ? *g_sound : SdlSound(); }
void SetSound(Sound* sound) { g_sound = sound; }

void ShutdownSound() {
  if (g_sdl) {
    g_sdl->Close();
    delete g_sdl;
    g_sdl = nullptr;
  }
}

}  // namespace platform
