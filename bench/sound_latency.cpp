// How long a clip posted by the game thread waits for the mixer: from Mixer::post to the start
// of the device callback that mixes it, through SDL's audio device with the game's buffer size.
// The clip then starts Mixer::kDelay samples into that buffer, and the buffer plays once the
// device has played what it holds already (the sound server's own latency, not measured here).
//
// SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null build/ci/bench/wedgora_sound_latency [POSTS]
// prints the median, the quartiles and the range in milliseconds over POSTS posts (200), each
// at a random moment, as the game's frames fall at random against the device's buffers.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/sounds.h"
#include "platform/mixer.h"
#include "platform/sdl/sdl_audio.h"

namespace {

struct Device {
  wedgora::Mixer* mixer = nullptr;
  std::atomic<Uint64> mixedAt{0};  // when the callback that started the posted clip began
  std::atomic<bool> waiting{false};
  std::atomic<int> buffers{0};
};

extern "C" void fill(void* user, Uint8* stream, int length) {
  Device& d = *static_cast<Device*>(user);
  const Uint64 now = SDL_GetPerformanceCounter();
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int frames = length / int(sizeof(std::int16_t));
  d.mixer->mix(out, frames);
  d.buffers.fetch_add(1, std::memory_order_relaxed);
  if (d.waiting.load(std::memory_order_acquire)) {
    // The clip starts kDelay samples into the buffer that took it from the queue.
    for (int i = 0; i < frames; ++i) {
      if (out[i] != 0) {
        d.mixedAt.store(now, std::memory_order_release);
        d.waiting.store(false, std::memory_order_release);
        break;
      }
    }
  }
}

// SDL's disk driver announces itself in SDL's log; the figures are the output.
extern "C" void quietLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

int main(int argc, char** argv) {
  using namespace wedgora;
  const int posts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  SDL_LogSetOutputFunction(quietLog, nullptr);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wedgora_sound_latency: %s\n", SDL_GetError());
    return 1;
  }
  const SoundBank bank(gameClips());
  Mixer mixer(bank);
  Device device;
  device.mixer = &mixer;
  SDL_AudioSpec want{};
  want.freq = SoundBank::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = SdlAudio::kBufferFrames;
  want.callback = fill;
  want.userdata = &device;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    std::fprintf(stderr, "wedgora_sound_latency: %s\n", SDL_GetError());
    return 1;
  }
  SDL_PauseAudioDevice(id, 0);
  // The device settles into its rhythm (a sound server may take a second to start the stream).
  const Uint64 settle = SDL_GetTicks64() + 5000;
  while (device.buffers.load() < 10 && SDL_GetTicks64() < settle) SDL_Delay(10);
  const double tick = 1000.0 / double(SDL_GetPerformanceFrequency());
  std::mt19937 random(1);
  std::uniform_int_distribution<int> pause(0, 40);
  const int clip = clipFor(Sound::kPlaced, 1);
  std::vector<double> waits;
  for (int i = 0; i < posts; ++i) {
    SDL_Delay(Uint32(pause(random)));
    device.waiting.store(true, std::memory_order_release);
    const Uint64 posted = SDL_GetPerformanceCounter();
    mixer.post(clip);
    const Uint64 deadline = SDL_GetTicks64() + 1000;
    while (device.waiting.load(std::memory_order_acquire) && SDL_GetTicks64() < deadline) {
      SDL_Delay(1);
    }
    if (device.waiting.load()) {
      std::fprintf(stderr, "wedgora_sound_latency: the device stopped asking for buffers\n");
      return 1;
    }
    const Uint64 mixed = device.mixedAt.load(std::memory_order_acquire);
    waits.push_back(mixed > posted ? double(mixed - posted) * tick : 0.0);
    SDL_Delay(150);  // the placement (90 ms) is over
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::string driverName = driver ? driver : "no";
  SDL_CloseAudioDevice(id);
  SDL_Quit();
  std::sort(waits.begin(), waits.end());
  auto at = [&waits](double share) { return waits[std::size_t(share * double(waits.size() - 1))]; };
  std::printf(
      "post -> mixing callback over %d posts (%s driver, buffers of %d samples): "
      "median %.1f ms, quartiles %.1f-%.1f ms, range %.1f-%.1f ms\n",
      posts, driverName.c_str(), SdlAudio::kBufferFrames, at(0.5), at(0.25), at(0.75),
      waits.front(), waits.back());
  return 0;
}
