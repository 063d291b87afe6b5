// The cost of sound: composing the game's clips at start-up, and mixing one buffer of the
// desktop's audio device with no, one and all voices playing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "game/sounds.h"
#include "platform/mixer.h"
#include "platform/sound.h"

namespace wedgora {
namespace {

constexpr int kBufferFrames = 1024;  // what the desktop's device asks for

void BM_SoundBankRender(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank(composeGameClips());
    benchmark::DoNotOptimize(bank.bytes());
  }
}
BENCHMARK(BM_SoundBankRender)->Unit(benchmark::kMillisecond);

// One buffer; the argument is the number of voices kept playing.
void BM_MixBuffer(benchmark::State& state) {
  static const SoundBank bank(gameClips());
  Mixer mixer(bank);
  std::array<std::int16_t, kBufferFrames> out{};
  const int voices = int(state.range(0));
  const int longest = clipFor(Sound::kGameOver, 0);
  int buffers = 0;
  for (auto _ : state) {
    // Restart the voices before the longest clip (0.75 s, some 70 buffers) runs out.
    if (buffers++ % 64 == 0) {
      for (int v = 0; v < voices; ++v) mixer.post(longest);
    }
    mixer.mix(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(1)->Arg(Mixer::kVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wedgora
