// The game's clips and the layer's mixer: clips within their budget and set by loudness, the
// sounds of one frame mixed untouched, any number at once under the ceiling, one alone
// unchanged, and mute, volume and stop ramped rather than cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/sounds.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/sound_meter.h"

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

int peak(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
  int p = 0;
  for (std::size_t i = from; i < samples.size(); ++i) p = std::max(p, std::abs(int(samples[i])));
  return p;
}

// The largest step between two neighbouring samples.
int largestStep(const std::vector<std::int16_t>& samples) {
  int step = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    step = std::max(step, std::abs(int(samples[i]) - int(samples[i - 1])));
  }
  return step;
}

double clipLoudness(Sound sound, int value = 0) {
  return loudness(fullScale(bank().clip(clipFor(sound, value))));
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

TEST(GameClips, AreBalancedByLoudness) {
  // Every clip but the ticks within 4 LU of the target; the ticks well below everything else.
  double quietest = 0.0;
  for (int c = 0; c < bank().clipCount(); ++c) {
    if (c == clipFor(Sound::kTurnEnding, 30) || c == clipFor(Sound::kTurnEnding, 20) ||
        c == clipFor(Sound::kTurnEnding, 10)) {
      continue;
    }
    const double lufs = loudness(fullScale(bank().clip(c)));
    EXPECT_NEAR(lufs, kLoudnessTarget, 4.0) << c;
    quietest = std::min(quietest, lufs);
  }
  for (int frames : {30, 20, 10}) {
    EXPECT_LT(clipLoudness(Sound::kTurnEnding, frames), quietest - 4.0) << frames;
  }
  // Rewards at least as loud as penalties.
  for (Sound reward :
       {Sound::kPieFull, Sound::kPieOneColour, Sound::kPowerEarned, Sound::kLevelUp}) {
    for (Sound penalty : {Sound::kLifeLost, Sound::kPowerEnded, Sound::kGameOver}) {
      EXPECT_GE(clipLoudness(reward) + 0.05, clipLoudness(penalty))
          << soundName(reward) << " against " << soundName(penalty);
    }
  }
}

TEST(Mixer, OneClipAloneIsPlayedUnchangedAfterTheLookAhead) {
  Mixer mixer(bank());
  const int clip = clipFor(Sound::kPieOneColour, 1);
  const auto& samples = bank().clip(clip);
  ASSERT_TRUE(mixer.post(clip));
  const auto out = mixed(mixer, int(samples.size()) + Mixer::kDelay + 600);
  EXPECT_TRUE(
      std::all_of(out.begin(), out.begin() + Mixer::kDelay, [](std::int16_t s) { return s == 0; }));
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), out.begin() + Mixer::kDelay));
  EXPECT_TRUE(std::all_of(out.begin() + long(samples.size()) + Mixer::kDelay, out.end(),
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(mixer.takeLowestGain(), 1.0);
}

// Once everything has died away the mixer rests, filling buffers with silence without running
// the limiter; what it plays next is exactly what a fresh mixer would play.
TEST(Mixer, SoundsAfterALongSilenceAreMixedAsByAFreshMixer) {
  const auto loudChord = [](Mixer& mixer) {
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(mixer.post(clipFor(Sound::kPieOneColour, 5)));
  };
  Mixer fresh(bank());
  loudChord(fresh);
  const auto expected = mixed(fresh, SoundBank::kSampleRate);
  ASSERT_LT(fresh.takeLowestGain(), 1.0);  // the limiter had work to do

  Mixer rested(bank());
  loudChord(rested);
  mixed(rested, 3 * SoundBank::kSampleRate);
  loudChord(rested);
  EXPECT_EQ(mixed(rested, SoundBank::kSampleRate), expected);
}

TEST(Mixer, TheSoundsOfOneFrameNeedNoLimiting) {
  // The most the rules announce in one frame: a placement completing a one-colour pie that
  // earns a power and raises the level.
  Mixer mixer(bank());
  for (auto [sound, value] : {std::pair{Sound::kPlaced, 6},
                              {Sound::kPieOneColour, 5},
                              {Sound::kPowerEarned, 5},
                              {Sound::kLevelUp, 3}}) {
    ASSERT_TRUE(mixer.post(clipFor(sound, value)));
  }
  const auto out = mixed(mixer, SoundBank::kSampleRate);
  EXPECT_EQ(mixer.takeLowestGain(), 1.0);
  EXPECT_LE(decibels(truePeak(fullScale(out))), -1.0);
}

TEST(Mixer, AnyNumberAtOnceStaysUnderTheCeilingWithoutFlatTops) {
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
    const double truePeakDb = decibels(truePeak(fullScale(out)));
    EXPECT_LE(truePeakDb, -1.0) << c.name;
    // Loud, not merely squashed to nothing.
    EXPECT_GT(truePeakDb, -3.0) << c.name;
    EXPECT_LT(mixer.takeLowestGain(), 1.0) << c.name;
    // No flat top: near the ceiling no more than the two or three equal samples that a low
    // tone's own crest gives.
    int run = 1, longest = 1;
    for (std::size_t i = 1; i < out.size(); ++i) {
      run = out[i] == out[i - 1] && std::abs(out[i]) > 16384 ? run + 1 : 1;
      longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 3) << c.name;
  }
}

TEST(Mixer, MutedIsSilentAfterARampAndForgetsWhatWasPosted) {
  Mixer mixer(bank());
  const int clip = clipFor(Sound::kGameOver, 0);
  ASSERT_TRUE(mixer.post(clip));
  const auto before = mixed(mixer, 4800);  // playing...
  EXPECT_GT(peak(before), 0);
  mixer.setMuted(true);
  const auto fade = mixed(mixer, 512);
  // ...and faded out within the ramp, never stepping further than the sound itself does.
  EXPECT_GT(peak(fade), 0);
  EXPECT_EQ(peak(fade, Mixer::kRamp), 0);
  EXPECT_LE(largestStep(fade), largestStep(before) + 100);
  ASSERT_TRUE(mixer.post(clip));
  EXPECT_EQ(peak(mixed(mixer, 4800)), 0);
  mixer.setMuted(false);
  EXPECT_EQ(peak(mixed(mixer, SoundBank::kSampleRate)), 0);  // nothing stayed behind
  ASSERT_TRUE(mixer.post(clip));
  EXPECT_GT(peak(mixed(mixer, 4800)), 0);
}

TEST(Mixer, VolumeScalesWithARampAndZeroIsSilenceWithTheDeviceOpen) {
  const int clip = clipFor(Sound::kPieOneColour, 1);
  Mixer full(bank());
  Mixer half(bank());
  half.setVolume(50);
  ASSERT_TRUE(full.post(clip));
  ASSERT_TRUE(half.post(clip));
  const auto loud = mixed(full, 9600);
  const auto soft = mixed(half, 9600);
  // 50 % is a quarter of the gain, -12 dB; the ramp from 100 % is over before the clip starts.
  EXPECT_NEAR(peak(soft), peak(loud) / 4.0, 2.0);

  Mixer mixer(bank());
  ASSERT_TRUE(mixer.post(clip));
  const auto playing = mixed(mixer, 2400);
  mixer.setVolume(0);
  const auto fade = mixed(mixer, 512);
  EXPECT_EQ(peak(fade, Mixer::kRamp), 0);
  EXPECT_LE(largestStep(fade), largestStep(playing) + 100);
  EXPECT_TRUE(mixer.post(clip));  // still taking clips
  EXPECT_EQ(peak(mixed(mixer, 4800)), 0);
  mixer.setVolume(100);
  ASSERT_TRUE(mixer.post(clip));
  EXPECT_GT(peak(mixed(mixer, 4800)), 1000);
}

TEST(Mixer, FadesOutBeforeTheDeviceStops) {
  Mixer mixer(bank());
  ASSERT_TRUE(mixer.post(clipFor(Sound::kGameOver, 0)));
  const auto playing = mixed(mixer, 4800);
  mixer.fadeOut();
  EXPECT_FALSE(mixer.faded());
  const auto fade = mixed(mixer, 512);
  EXPECT_FALSE(mixer.faded());  // the device has not yet taken the fade
  EXPECT_EQ(peak(fade, Mixer::kRamp), 0);
  EXPECT_EQ(peak(mixed(mixer, 512)), 0);
  EXPECT_TRUE(mixer.faded());
  EXPECT_LE(largestStep(fade), largestStep(playing) + 100);
  EXPECT_TRUE(mixer.post(0));
  EXPECT_EQ(peak(mixed(mixer, 4800)), 0);  // and stays silent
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
