// Renders the game's sounds through its own clips and mixer, writes them as WAV files and
// measures each: sample peak, true peak (4x oversampled), loudness (ITU-R BS.1770, gated
// integrated), the longest flat run near the ceiling, and the first and last samples. Scripted
// mixes go through the mixer as the desktop plays them: several sounds in one frame, and mute,
// volume and stop in the middle of a sound.
//
// wedgora_sound [--check] [OUTDIR]
//   prints a Markdown table; with OUTDIR writes OUTDIR/NN-name.wav for every clip and mix;
//   with --check exits 1 when a clip or mix overs -1 dBTP, holds a flat top, or clicks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/sounds.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/sound_meter.h"

namespace wedgora {
namespace {

constexpr double kOverDb = -1.0;   // no true peak above this
constexpr int kFlatRun = 4;        // equal samples in a row near the ceiling that make a flat top
constexpr double kNearDb = -3.0;   // "near the ceiling": at or above this sample level
constexpr double kEdgeDb = -50.0;  // a clip starts and ends below this, or it clicks
// A change (mute, volume, stop) clicks when a step between two samples is larger than the
// largest step of the same sound without the change, in the same stretch, by this share of full
// scale.
constexpr double kClickStep = 0.01;
constexpr int kBuffer = 1024;  // the desktop's device buffer

struct Named {
  std::string name;
  std::vector<std::int16_t> samples;
  double lowestGain = 1.0;   // the limiter's, for mixes
  bool limited = false;      // a mix
  double clickExcess = 0.0;  // for changes: the largest step beyond the reference's
};

std::string clipLabel(int clip) {
  for (int kind = 0; kind < kSoundKinds; ++kind) {
    const Sound sound = Sound(kind);
    // The values that pick different clips: placements by count, ticks by frames left.
    const std::vector<int> values = sound == Sound::kPlaced       ? std::vector{1, 2, 3, 4, 5, 6}
                                    : sound == Sound::kTurnEnding ? std::vector{30, 20, 10}
                                                                  : std::vector{0};
    for (int value : values) {
      if (clipFor(sound, value) == clip) {
        return std::string(soundName(sound)) +
               (values.size() > 1 ? " " + std::to_string(value) : "");
      }
    }
  }
  return "clip " + std::to_string(clip);
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](std::uint16_t v) { out.put(char(v & 0xFF)), out.put(char(v >> 8)); };
  const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
  u32(SoundBank::kSampleRate), u32(SoundBank::kSampleRate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  for (std::int16_t s : samples) u16(std::uint16_t(s));
  if (!out) {
    std::fprintf(stderr, "wedgora_sound: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

// Runs a mixer over a script: `at(buffer, mixer)` is called before each buffer is mixed.
std::vector<std::int16_t> mixed(const SoundBank& bank, int buffers,
                                const std::function<void(int, Mixer&)>& at, double* lowest) {
  Mixer mixer(bank);
  std::vector<std::int16_t> out(std::size_t(buffers) * kBuffer);
  double low = 1.0;
  for (int b = 0; b < buffers; ++b) {
    at(b, mixer);
    mixer.mix(out.data() + std::size_t(b) * kBuffer, kBuffer);
    low = std::min(low, mixer.takeLowestGain());
  }
  if (lowest) *lowest = low;
  return out;
}

double largestStep(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double step = 0.0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i) {
    step = std::max(step, std::abs(double(s[i]) - double(s[i - 1])));
  }
  return step;
}

int longestFlatRun(const std::vector<std::int16_t>& s) {
  const double near = std::pow(10.0, kNearDb / 20.0) * 32768.0;
  int longest = 0, run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool flat = i > 0 && s[i] == s[i - 1] && std::abs(double(s[i])) >= near;
    run = flat ? run + 1 : 0;
    longest = std::max(longest, run + (flat ? 1 : 0));
  }
  return longest;
}

std::string figure(double db) {
  if (std::isinf(db)) return "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", db);
  return text;
}

}  // namespace
}  // namespace wedgora

int main(int argc, char** argv) {
  using namespace wedgora;
  bool check = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      std::fprintf(stderr, "usage: wedgora_sound [--check] [OUTDIR]\n");
      return 2;
    }
  }
  const SoundBank bank(gameClips());
  std::vector<Named> all;
  for (int c = 0; c < bank.clipCount(); ++c) all.push_back({clipLabel(c), bank.clip(c)});

  // Sounds in one frame, as the rules announce them together.
  auto frame = [&](const char* name, std::vector<std::pair<Sound, int>> sounds) {
    Named n{name, {}, 1.0, true};
    n.samples = mixed(
        bank, 60,
        [&](int b, Mixer& m) {
          if (b == 1) {
            for (auto [sound, value] : sounds) m.post(clipFor(sound, value));
          }
        },
        &n.lowestGain);
    all.push_back(n);
  };
  frame("mix: a placement filling a pie", {{Sound::kPlaced, 3}, {Sound::kPieFull, 3}});
  frame("mix: a one-colour pie earning a power",
        {{Sound::kPlaced, 6}, {Sound::kPieOneColour, 4}, {Sound::kPowerEarned, 4}});
  frame("mix: a full pie raising the level",
        {{Sound::kPlaced, 3}, {Sound::kPieFull, 2}, {Sound::kLevelUp, 2}});
  frame("mix: worst case, four in one frame", {{Sound::kPlaced, 6},
                                               {Sound::kPieOneColour, 5},
                                               {Sound::kPowerEarned, 5},
                                               {Sound::kLevelUp, 3}});
  frame("mix: eight game-over sounds in phase",
        std::vector<std::pair<Sound, int>>(Mixer::kVoices, {Sound::kGameOver, 0}));

  // A change in the middle of the game-over sound, against the same sound unchanged.
  const int longest = clipFor(Sound::kGameOver, 0);
  auto change = [&](const char* name, const std::function<void(Mixer&)>& act) {
    constexpr int kAt = 8;  // buffers: 0.17 s into the sound
    auto script = [&](bool acting) {
      return [&, acting](int b, Mixer& m) {
        if (b == 1) m.post(longest);
        if (acting && b == kAt) act(m);
      };
    };
    Named n{name, {}, 1.0, true};
    const auto reference = mixed(bank, 40, script(false), nullptr);
    n.samples = mixed(bank, 40, script(true), &n.lowestGain);
    const std::size_t from = std::size_t(kAt) * kBuffer;
    const std::size_t to = from + 2 * kBuffer;
    n.clickExcess = (largestStep(n.samples, from, to) - largestStep(reference, from, to)) / 32768.0;
    all.push_back(n);
  };
  change("change: M during a sound", [](Mixer& m) { m.setMuted(true); });
  change("change: volume 100 to 20 during a sound", [](Mixer& m) { m.setVolume(20); });
  change("change: volume to 0 during a sound", [](Mixer& m) { m.setVolume(0); });
  change("change: the device stops during a sound", [](Mixer& m) { m.fadeOut(); });

  std::printf(
      "| sound | length, ms | peak, dBFS | true peak, dBTP | loudness, LUFS | limiter gain, dB | "
      "flat run | verdict |\n|---|---|---|---|---|---|---|---|\n");
  int failures = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Named& n = all[i];
    const std::vector<double> x = fullScale(n.samples);
    const double tp = decibels(truePeak(x));
    const int flat = longestFlatRun(n.samples);
    std::string verdict;
    if (tp > kOverDb) verdict += "over ";
    if (flat >= kFlatRun) verdict += "flat top ";
    if (!n.limited) {
      const double edge = std::pow(10.0, kEdgeDb / 20.0);
      if (std::abs(x.front()) > edge || std::abs(x.back()) > edge) verdict += "click at an end ";
    }
    if (n.clickExcess > kClickStep) verdict += "click ";
    if (verdict.empty())
      verdict = "ok";
    else
      ++failures;
    std::printf("| %s | %.0f | %s | %s | %s | %s | %d | %s |\n", n.name.c_str(),
                1000.0 * double(n.samples.size()) / SoundBank::kSampleRate,
                figure(decibels(samplePeak(x))).c_str(), figure(tp).c_str(),
                figure(loudness(x)).c_str(),
                n.limited ? figure(decibels(n.lowestGain)).c_str() : "", flat, verdict.c_str());
    if (!folder.empty()) {
      char prefix[24];
      std::snprintf(prefix, sizeof prefix, "%02zu-", i);
      std::string file = n.name;
      for (char& ch : file) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
      }
      writeWav(folder + "/" + prefix + file + ".wav", n.samples);
    }
  }
  if (check && failures > 0) {
    std::fprintf(stderr, "wedgora_sound: %d of %zu sounds over, flat-top or click\n", failures,
                 all.size());
    return 1;
  }
  return 0;
}
