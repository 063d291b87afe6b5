// The game's clips and the layer's mixer: clips within their budget, several at once never past
// full scale, one alone unchanged, and silence while muted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/sounds.h"
#include "platform/mixer.h"
#include "platform/sound.h"

namespace wedgora {
namespace {

const SoundBank& bank() {
  static const SoundBank b(gameClips());
  return b;
}

std::vector<std::int16_t> mixed(Mixer& mixer, int frames) {
  std::vector<std::int16_t> out(std::size_t(frames), 12345);
  // In buffers of 512: the device's buffer size does not matter to the mixer.
  for (int done = 0; done < frames; done += 512) {
    mixer.mix(out.data() + done, std::min(512, frames - done));
  }
  return out;
}

int peak(const std::vector<std::int16_t>& samples) {
  int p = 0;
  for (std::int16_t s : samples) p = std::max(p, std::abs(int(s)));
  return p;
}

TEST(GameClips, EveryEventHasAShortClipWithHeadroom) {
  EXPECT_LE(bank().bytes(), 400u * 1024);
  for (int i = 0; i < kSoundKinds; ++i) {
    for (int value : {-1, 0, 1, 3, 6, 7, 10, 20, 30, 999}) {
      const int clip = clipFor(Sound(i), value);
      ASSERT_GE(clip, 0) << soundName(Sound(i)) << " " << value;
      ASSERT_LT(clip, bank().clipCount()) << soundName(Sound(i)) << " " << value;
    }
  }
  // Each count that scores has its own placement sound.
  std::vector<int> placed;
  for (int count = 1; count <= 6; ++count) placed.push_back(clipFor(Sound::kPlaced, count));
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(std::unique(placed.begin(), placed.end()), placed.end());
  for (int c = 0; c < bank().clipCount(); ++c) {
    const auto& clip = bank().clip(c);
    EXPECT_GT(clip.size(), 0u) << c;
    EXPECT_LE(clip.size(), std::size_t(SoundBank::kSampleRate)) << c;  // under a second
    EXPECT_GT(peak(clip), 1000) << c;
    EXPECT_LE(peak(clip), int(0.5 * 32767) + 1) << c;  // at most half of full scale
  }
}

TEST(Mixer, OneClipAloneIsPlayedUnchanged) {
  Mixer mixer(bank());
  const int clip = clipFor(Sound::kPieOneColour, 1);
  const auto& samples = bank().clip(clip);
  ASSERT_TRUE(mixer.post(clip));
  const auto out = mixed(mixer, int(samples.size()) + 600);
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), out.begin()));
  EXPECT_TRUE(std::all_of(out.begin() + long(samples.size()), out.end(),
                          [](std::int16_t s) { return s == 0; }));
}

TEST(Mixer, AllVoicesAtOnceStayUnderFullScale) {
  struct Case {
    const char* name;
    std::vector<int> clips;
  };
  std::vector<int> every;
  for (int c = 0; c < bank().clipCount(); ++c) every.push_back(c);
  const int loud = clipFor(Sound::kGameOver, 0);
  const Case cases[] = {
      {"one loud clip on every voice, in phase", std::vector<int>(Mixer::kVoices, loud)},
      {"every clip at once, more than there are voices", every},
  };
  for (const Case& c : cases) {
    Mixer mixer(bank());
    for (int clip : c.clips) ASSERT_TRUE(mixer.post(clip)) << c.name;
    const auto out = mixed(mixer, SoundBank::kSampleRate);
    EXPECT_LE(peak(out), int(Mixer::kCeiling)) << c.name;
    // Loud, not merely squashed to nothing.
    EXPECT_GT(peak(out), int(0.9 * Mixer::kCeiling)) << c.name;
  }
}

TEST(Mixer, MutedIsSilentAndForgetsWhatWasPosted) {
  Mixer mixer(bank());
  const int clip = clipFor(Sound::kGameOver, 0);
  ASSERT_TRUE(mixer.post(clip));
  EXPECT_GT(peak(mixed(mixer, 4800)), 0);  // playing...
  mixer.setMuted(true);
  EXPECT_EQ(peak(mixed(mixer, 512)), 0);  // ...and cut off at once
  ASSERT_TRUE(mixer.post(clip));
  EXPECT_EQ(peak(mixed(mixer, 4800)), 0);
  mixer.setMuted(false);
  EXPECT_EQ(peak(mixed(mixer, SoundBank::kSampleRate)), 0);  // nothing stayed behind
  ASSERT_TRUE(mixer.post(clip));
  EXPECT_GT(peak(mixed(mixer, 4800)), 0);
}

TEST(Mixer, AFullQueueDropsClipsUntilTheDeviceAsksAgain) {
  Mixer mixer(bank());
  for (int i = 0; i < Mixer::kQueueSize; ++i) ASSERT_TRUE(mixer.post(0)) << i;
  EXPECT_FALSE(mixer.post(0));
  EXPECT_FALSE(mixer.post(-1));
  mixed(mixer, 512);
  EXPECT_TRUE(mixer.post(0));
}

}  // namespace
}  // namespace wedgora
