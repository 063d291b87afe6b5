// SDL's audio device with the mixer in its callback, kept quiet when there is no sound.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/mixer.h"
#include "platform/sound.h"

namespace wedgora {

namespace {

// libasound reports every failure (no sound card, a missing configuration) on standard error
// itself, unless its error handler is replaced; standard error is the game's run-time error
// report's alone.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// Loads libasound ahead of SDL, which will find this same instance, and silences it. The
// library is not linked: a system without it just has no ALSA. Returns the handle to close.
void* silenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return nullptr;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(quietAlsa);
  }
  return alsa;
}

// SDL's log (its disk driver announces itself there) goes nowhere while the device opens.
extern "C" void quietLog(void*, int, SDL_LogPriority, const char*) {}

extern "C" void fillBuffer(void* user, Uint8* stream, int length) {
  // SDL's buffer is allocated memory of the format asked for: 16-bit mono samples.
  static_cast<Mixer*>(user)->mix(reinterpret_cast<std::int16_t*>(stream),
                                 length / int(sizeof(std::int16_t)));
}

}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
  close();
}

void SdlAudio::open(std::shared_ptr<const SoundBank> clips) {
  close();
  bank_ = std::move(clips);
  mixer_ = std::make_unique<Mixer>(*bank_);
  mixer_->setMuted(muted_);
  mixer_->setVolume(volume_);
  opener_ = SDL_CreateThread(openDevice, "wedgora-audio-open", this);
}

int SdlAudio::openDevice(void* self) {
  SdlAudio& a = *static_cast<SdlAudio*>(self);
  a.alsa_ = silenceAlsa();
  SDL_LogOutputFunction oldLog = nullptr;
  void* oldLogData = nullptr;
  SDL_LogGetOutputFunction(&oldLog, &oldLogData);
  SDL_LogSetOutputFunction(quietLog, nullptr);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    a.started_ = true;
    SDL_AudioSpec want{};
    want.freq = SoundBank::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = fillBuffer;
    want.userdata = a.mixer_.get();
    // No changes allowed: SDL converts to whatever the device takes.
    a.device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (a.device_ != 0) {
      SDL_PauseAudioDevice(a.device_, 0);
      a.ready_.store(true, std::memory_order_release);
    } else {
      // No device (no sound card, say): the game plays silent, and SDL's audio stops too, or
      // its ALSA driver would go on looking for new devices ten times a second.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      a.started_ = false;
    }
  }
  SDL_LogSetOutputFunction(oldLog, oldLogData);
  return 0;
}

void SdlAudio::close() {
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
  ready_.store(false, std::memory_order_relaxed);
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  started_ = false;
  if (alsa_) dlclose(alsa_);
  alsa_ = nullptr;
}

void SdlAudio::play(int clip) {
  if (ready_.load(std::memory_order_acquire)) mixer_->post(clip);
}

void SdlAudio::setMuted(bool muted) {
  muted_ = muted;
  if (mixer_) mixer_->setMuted(muted);
}

void SdlAudio::setVolume(int percent) {
  volume_ = percent;
  if (mixer_) mixer_->setVolume(percent);
}

}  // namespace wedgora
