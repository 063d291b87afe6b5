// SDL's audio device with the mixer in its callback, kept quiet when there is no sound.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <atomic>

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

// What the audio threads share. The opener thread writes the SDL fields, which are read once
// it has been joined; the closer thread then owns them.
struct SdlAudio::Device {
  std::shared_ptr<const SoundBank> bank;
  std::unique_ptr<Mixer> mixer;
  // SDL threads, not std::threads: SDL frees what it keeps per thread (its error message) only
  // for threads of its own.
  SDL_Thread* opener = nullptr;
  std::atomic<bool> ready{false};   // the device plays: sounds may be posted
  std::atomic<bool> closed{false};  // the closer thread is done
  SDL_AudioDeviceID id = 0;         // 0 when silent
  bool started = false;             // SDL's audio subsystem is running
  void* alsa = nullptr;             // libasound, held while its error handler is ours
  // The threads' own references, each dropped by its thread when it ends.
  std::shared_ptr<Device> openerKeeps;
  std::shared_ptr<Device> closerKeeps;
};

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
  close();
}

void SdlAudio::open(std::shared_ptr<const SoundBank> clips) {
  if (!close()) return;
  // libpulse writes its own complaints to standard error (a HOME that is a file, /proc/self or
  // empty: "Failed to create secure directory", "Failed to load cookie file"), which is the
  // game's run-time error report's alone: the player's setting aside, they go to the system
  // log. Set here, on the main thread, before any thread loads the library.
  setenv("PULSE_LOG_SYSLOG", "1", 0);
  auto d = std::make_shared<Device>();
  d->bank = std::move(clips);
  d->mixer = std::make_unique<Mixer>(*d->bank);
  d->mixer->setMuted(muted_);
  d->mixer->setVolume(volume_);
  d->openerKeeps = d;
  d->opener = SDL_CreateThread(openDevice, "wedgora-audio-open", d.get());
  if (!d->opener) d->openerKeeps.reset();
  device_ = std::move(d);
}

int SdlAudio::openDevice(void* device) {
  Device& d = *static_cast<Device*>(device);
  d.alsa = silenceAlsa();
  SDL_LogOutputFunction oldLog = nullptr;
  void* oldLogData = nullptr;
  SDL_LogGetOutputFunction(&oldLog, &oldLogData);
  SDL_LogSetOutputFunction(quietLog, nullptr);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    d.started = true;
    SDL_AudioSpec want{};
    want.freq = SoundBank::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = fillBuffer;
    want.userdata = d.mixer.get();
    // No changes allowed: SDL converts to whatever the device takes.
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (d.id != 0) {
      SDL_PauseAudioDevice(d.id, 0);
      d.ready.store(true, std::memory_order_release);
    } else {
      // No device (no sound card, say): the game plays silent, and SDL's audio stops too, or
      // its ALSA driver would go on looking for new devices ten times a second.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      d.started = false;
    }
  }
  SDL_LogSetOutputFunction(oldLog, oldLogData);
  // The last reference may be this one, when a close gave up waiting for this thread.
  std::shared_ptr<Device> keep = std::move(d.openerKeeps);
  return 0;
}

int SdlAudio::closeDevice(void* device) {
  Device& d = *static_cast<Device*>(device);
  if (d.opener) SDL_WaitThread(d.opener, nullptr);
  d.opener = nullptr;
  if (d.id != 0) SDL_CloseAudioDevice(d.id);
  d.id = 0;
  if (d.started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.started = false;
  if (d.alsa) dlclose(d.alsa);
  d.alsa = nullptr;
  d.closed.store(true, std::memory_order_release);
  std::shared_ptr<Device> keep = std::move(d.closerKeeps);
  return 0;
}

bool SdlAudio::close() {
  if (abandoned_) return false;
  if (!device_) return true;
  std::shared_ptr<Device> d = std::move(device_);
  if (d->ready.load(std::memory_order_acquire)) {
    d->ready.store(false, std::memory_order_relaxed);
    // A sound cut off mid-waveform clicks: the mixer ramps to silence first, which takes the
    // device a buffer or two, but a device that has stopped asking is not waited for long.
    d->mixer->fadeOut();
    const Uint64 deadline = SDL_GetTicks64() + kFadeMs;
    while (!d->mixer->faded() && SDL_GetTicks64() < deadline) SDL_Delay(2);
  }
  d->closerKeeps = d;
  SDL_Thread* closer = SDL_CreateThread(closeDevice, "wedgora-audio-close", d.get());
  if (!closer) {
    d->closerKeeps.reset();
    closeDevice(d.get());
    return true;
  }
  const Uint64 deadline = SDL_GetTicks64() + kCloseMs;
  while (!d->closed.load(std::memory_order_acquire) && SDL_GetTicks64() < deadline) SDL_Delay(2);
  if (d->closed.load(std::memory_order_acquire)) {
    SDL_WaitThread(closer, nullptr);
    return true;
  }
  // The sound library holds on: leave it, and the threads with it.
  SDL_DetachThread(closer);
  abandoned_ = true;
  return false;
}

void SdlAudio::play(int clip) {
  if (device_ && device_->ready.load(std::memory_order_acquire)) device_->mixer->post(clip);
}

void SdlAudio::setVolume(int percent) {
  volume_ = percent;
  if (device_) device_->mixer->setVolume(percent);
}

void SdlAudio::setMuted(bool muted) {
  muted_ = muted;
  if (device_) device_->mixer->setMuted(muted);
}

}  // namespace wedgora
