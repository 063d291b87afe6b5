// The randomized soak: random scripts of every kind of input, invariants after every frame.
#include "soak.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "draw/layout.h"
#include "game/state.h"
#include "game/wedgora.h"
#include "platform/headless.h"

namespace wedgora::soak {
namespace {

// About a minute of a restless player: keys of every kind, the pointer in and out of the
// window, presses and releases of each button, focus loss, quick taps and the close request.
Script randomScript(std::mt19937_64& rng, double seconds) {
  Script script;
  // Gaps between events are drawn from 0 to 0.25 s, a mean of 0.125 s, so a 120 s script holds
  // about 960 events; a gap of 0 puts two events at the same moment.
  std::uniform_real_distribution<double> gap(0.0, 0.25);
  // A percentage roll for the chain below: 35 clicks, 10 moves, 5 button presses, 5 releases, 20
  // ordinary taps, 5 extended taps, 4 Esc presses, 4 Esc releases, 2 Enter taps, 3 leaves, 2 focus
  // losses, 2 focus gains, 1 close request and 2 wheel turns, summing to 100.
  std::uniform_int_distribution<int> kind(0, 99);
  // Both ranges reach 20 pixels below zero, so some moves put the pointer outside the window.
  std::uniform_int_distribution<int> px(-20, 660), py(-20, 500);
  // The index below uses sizeof minus one to leave out the terminating null, so each of the 14
  // characters is equally likely.
  const char ordinary[] = "czxpqCZXPQ 1a?";
  const int extended[] = {scan::kLeft, scan::kRight, scan::kUp,  scan::kDown,
                          scan::kHome, scan::kF1,    scan::kF10, scan::kDelete};
  // Board pies and the middles of the power buttons attract most clicks, so that games really
  // get played.
  const BoardLayout layout = boardLayout(Platform::kScreenWidth, Platform::kScreenHeight);
  // Each click aims at one of nine points, chosen uniformly.
  std::vector<Spot> targets;
  // The pies are indexed from 1, so index 0 of layout.pies is not a target.
  for (int i = 1; i <= 6; ++i) targets.push_back(layout.pies[i]);
  // Each button gives the point at its x, halfway down its height.
  for (const ButtonPlace& b : {layout.clearButton, layout.freezeButton, layout.doubleButton}) {
    targets.push_back({b.x, b.y + b.height / 2});
  }
  for (double t = 0.0; t < seconds; t += gap(rng)) {
    script.at(t);
    const int k = kind(rng);
    if (k < 35) {
      // rng() % 60 - 30 spreads each click from 30 pixels before to 29 past the target on both
      // axes, so some clicks miss.
      const Spot target = targets[rng() % targets.size()];
      script.click(target.x + int(rng() % 60) - 30, target.y + int(rng() % 60) - 30);
    } else if (k < 45) {
      script.move(px(rng), py(rng));
    } else if (k < 50) {
      // Buttons 0 to 2, pressed and released independently, so a release may come with no press
      // and a press may have no release.
      script.buttonDown(int(rng() % 3));
    } else if (k < 55) {
      script.buttonUp(int(rng() % 3));
    } else if (k < 75) {
      script.tap(Key::of(ordinary[rng() % (sizeof ordinary - 1)]));
    } else if (k < 80) {
      script.tap(Key::extended(extended[rng() % std::size(extended)]));
    } else if (k < 84) {
      script.press(Key::esc());
    } else if (k < 88) {
      script.release(Key::esc());
    } else if (k < 90) {
      script.tap(Key::enter());
    } else if (k < 93) {
      script.leave();
    } else if (k < 95) {
      script.focusLost();
    } else if (k < 97) {
      script.focusGained();
    } else if (k < 98) {
      script.closeRequest();
    } else {
      // Wheel steps from -2 to 2, including 0.
      script.wheel(int(rng() % 5) - 2);
    }
  }
  return script;
}

// Checks one frame against the one before it in the same game.
class Checker {
 public:
  std::string failure;

  // Called from onFrame after each frame; previous_ and earned_ carry state from frame to frame
  // within one session.
  void check(const GameState& g) {
    // Only the first failure is kept; after it, later frames are skipped entirely, and previous_
    // and frame_ stop advancing.
    if (!failure.empty()) return;
    // A new game is recognised by its starting values once the previous frame had scored; after a
    // game that ended at score 0, nothing here marks the next one as new.
    const bool newGame = g.lives == 10 && g.score == 0 && g.level == 1 && previous_.score != 0;
    // Earned lives reset on the first frame, on a new game and on a score drop; a drop anywhere
    // else fails.
    if (frame_ == 0 || newGame || g.score < previous_.score) {
      if (frame_ != 0 && !newGame && g.score < previous_.score) fail("the score fell", g);
      earned_ = 0;
    }
    // Every gain of lives is credited. From 10 lives, two gains reaching 12 make earned_ 2 and the
    // ceiling 12.
    if (g.lives > previous_.lives && frame_ != 0) earned_ += g.lives - previous_.lives;
    if (g.lives > 10 + earned_) fail("more lives than given and earned", g);
    for (int i = 1; i <= 6; ++i) {
      for (int s = 1; s <= 6; ++s) {
        const int code = g.pies[i].segments[s];
        // Only codes 0 to 4 are ever dealt to a slot.
        if (code < 0 || code > 4) fail("a slot holds a code that is never dealt", g);
      }
    }
    if (g.nextColour < 1 || g.nextColour > g.colourCount || g.nextSlot < 1 || g.nextSlot > 6) {
      fail("the next segment is out of range", g);
    }
    // Level 1 gives 90 frames; from level 7 on, 100 - 10 * level falls to 30 or below and the
    // floor of 30 holds.
    if (g.turnFrames != std::max(30, 100 - 10 * g.level)) fail("turnFrames does not fit level", g);
    if (g.clearState < 0 || g.clearState > 1) fail("clearState out of range", g);
    if (g.freezeState < 0 || g.freezeState > 2 || g.doubleState < 0 || g.doubleState > 2) {
      fail("a bonus state out of range", g);
    }
    // Only a running power (state 2) bounds its timer to 0..750; an idle timer only has to stay at
    // -1 or above.
    if (g.freezeState == 2 && (g.freezeFrames < 0 || g.freezeFrames > 750)) {
      fail("Freeze's timer out of range", g);
    }
    if (g.doubleState == 2 && (g.doubleFrames < 0 || g.doubleFrames > 750)) {
      fail("x2's timer out of range", g);
    }
    if (g.freezeFrames < -1 || g.doubleFrames < -1) fail("an idle timer ran below -1", g);
    // x2 running and a multiplier of 2 must go together, and the multiplier must stay 1 or 2.
    if ((g.pointMultiplier == 2) != (g.doubleState == 2) || g.pointMultiplier < 1 ||
        g.pointMultiplier > 2) {
      fail("pointMultiplier is not 2 exactly while x2 runs", g);
    }
    previous_.score = g.score;
    previous_.lives = g.lives;
    ++frame_;
  }

  std::uint64_t frames() const { return frame_; }

 private:
  // frame_ has not yet counted the failing frame, so the frame in the message is 0-based.
  void fail(const char* what, const GameState& g) {
    if (!failure.empty()) return;
    std::ostringstream out;
    out << what << " at frame " << frame_ << " (score " << g.score << ", lives " << g.lives
        << ", level " << g.level << ", turnFrames " << g.turnFrames << ")";
    failure = out.str();
  }

  struct {
    int score = 0;
    int lives = 0;
  } previous_;
  int earned_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace

// Every session draws its platform seed and then its script from one generator seeded once, so the
// same seed replays every session in order; changing the order of the draws changes every session.
Result run(std::uint64_t seed, std::uint64_t frames) {
  Result result;
  std::mt19937_64 rng(seed);
  // Guards against a seed whose scripts never start a game, which would otherwise loop forever.
  int idleSessions = 0;  // sessions in a row that never reached a game
  // Frames are added a whole session at a time, so the total can overshoot the requested count.
  while (result.frames < frames && result.failure.empty()) {
    if (idleSessions == 100) {
      result.failure = "seed " + std::to_string(seed) + ": 100 sessions in a row played no frame";
      break;
    }
    HeadlessOptions options;
    options.seed = rng();
    HeadlessPlatform platform(randomScript(rng, 120.0), options);
    Checker checker;
    GameHooks hooks;
    hooks.onFrame = [&](const GameState& g) { checker.check(g); };
    try {
      runWedgora(platform, hooks);
    } catch (const HeadlessStall& stall) {
      // The script ran out while a screen was waiting: the normal end of a session.
      if (!platform.scriptSpent()) {
        // A stall is expected only once the script is used up; earlier, the game waited for input
        // that still had to come.
        checker.failure = std::string("stalled before the script was spent: ") + stall.what();
      }
    }
    // Counted even for a failing session, so the frames reported include the one that failed.
    result.frames += checker.frames();
    idleSessions = checker.frames() == 0 ? idleSessions + 1 : 0;
    ++result.sessions;
    if (!checker.failure.empty()) {
      std::ostringstream out;
      // result.sessions has already been incremented, so sessions are numbered from 1.
      out << "seed " << seed << ", session " << result.sessions << ": " << checker.failure;
      result.failure = out.str();
    }
  }
  return result;
}

std::vector<std::uint64_t> pictures(std::uint64_t seed, std::size_t copies, bool frameMemory) {
  std::vector<std::uint64_t> hashes;
  // Thrown from onCopy to stop runWedgora as soon as enough hashes are taken, and caught below.
  struct Enough {};
  std::mt19937_64 rng(seed);
  // At most 100 sessions, so a seed whose sessions copy few pages returns fewer than `copies`
  // hashes rather than running on.
  for (int session = 0; hashes.size() < copies && session < 100; ++session) {
    HeadlessOptions options;
    options.seed = rng();
    HeadlessPlatform platform(randomScript(rng, 120.0), options);
    // The generator draws are the same with frame memory on and off, so two calls with one seed
    // play the same sessions and their hash lists can be compared one to one.
    platform.setFrameMemoryOn(frameMemory);
    platform.onCopy = [&](const Page&, int) {
      const Page& picture = platform.presentedPicture();
      // Hashes the raw bytes of the presented picture, not the page passed to onCopy.
      hashes.push_back(std::hash<std::string_view>{}(
          std::string_view(reinterpret_cast<const char*>(picture.pixels.data()),
                           picture.pixels.size() * sizeof(Colour))));
      if (hashes.size() == copies) throw Enough{};
    };
    try {
      runWedgora(platform, {});
    } catch (const HeadlessStall&) {
    } catch (const Enough&) {
    }
  }
  return hashes;
}

}  // namespace wedgora::soak
