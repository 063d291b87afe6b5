// The settings panel that F1 opens holds the game, changes and remembers settings, and leaves
// the game's pages alone; captions and the kept value cross the layer's interface as plain
// values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/captions.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/mixer.h"
#include "platform/settings_panel.h"
#include "platform/sound.h"
#include "support/game_run.h"
#include "support/headless_fixture.h"

namespace wedgora {
namespace {

using namespace test;
namespace fs = std::filesystem;

const Key kF1{"", scan::kF1};
const Key kF2{"", scan::kF2};
const Key kDown = Key::extended(scan::kDown);
const Key kRight = Key::extended(scan::kRight);

// A settings file of its own for each test.
struct SettingsFile {
  SettingsFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder =
        fs::temp_directory_path() / ("wedgora-panel-" + std::to_string(::getpid())) / info->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "settings.ini").string();
  }
  ~SettingsFile() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void put(const std::string& text) const { std::ofstream(path) << text; }
  Settings read() const { return parseSettings(readSettingsFile(path)); }

  fs::path folder;
  std::string path;
};

bool samePicture(const Page& a, const Page& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The game's frames around a panel opened in frame 20 and closed by Esc ten virtual seconds
// later: no frame passes while it is open, and the game goes on exactly where it was.
TEST(SettingsPanel, HoldsTheGameForTenSecondsAndEscClosesItUnseen) {
  RunSetup setup;
  setup.script = startedGame();
  setup.script.afterCopy(21).press(kF1).release(kF1);
  setup.script.at(12.0).press(Key::esc());
  setup.script.at(12.1).release(Key::esc());
  setup.script.afterCopy(40).type("q");
  setup.script.afterCopy(42).at(14.0).type(" ");  // the game-over screen
  setup.script.afterCopy(43).type("q");           // the title
  setup.finishAfterSleeps = 0;  // the panel sleeps too: no Esc from the run's helper
  int panelFrames = 0;
  bool gamePageKept = true;
  Page before;
  setup.whileWaiting = [&](DrivenPlatform& p, int, int) {
    if (!p.panelOpen()) {
      before = p.page(p.visiblePageIndex());
      return;
    }
    ++panelFrames;
    // The game's own page is untouched; only the picture the window shows has the panel.
    gamePageKept = gamePageKept && samePicture(p.page(p.visiblePageIndex()), before);
    EXPECT_FALSE(samePicture(p.presentedPicture(), before));
  };
  const GameRun run = runGame(setup);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_GT(panelFrames, 900);  // sleeps of 10 ms for over 10 s
  EXPECT_TRUE(gamePageKept);
  const int f = 20;  // the frame whose poll found F1
  const int held = run.copyOfFrame(f + 1);
  ASSERT_GT(held, 0);
  EXPECT_GT(run.copies[std::size_t(held - 1)].elapsed - run.copies[std::size_t(held - 2)].elapsed,
            10.0);
  // One frame's worth of the turn passed from frame f to f + 1, as between any two frames.
  EXPECT_EQ(run.frame(f + 1).countdown, run.frame(f).countdown - 1);
  EXPECT_EQ(run.frame(f + 1).lives, 10);
  // The Esc that closed the panel never reached the game: it played on to the "q".
  EXPECT_EQ(run.frames.size(), 40u);
  EXPECT_GT(run.frames.back().lives, 0);
  for (const Announced& a : run.announced) EXPECT_NE(a.sound, Sound::kLifeLost);
}

TEST(SettingsPanel, KeysChooseAndChangeEntriesAndTheFileFollows) {
  SettingsFile file;
  HeadlessOptions options;
  options.settingsPath = file.path;
  Script script;
  script.press(kF1).release(kF1);
  script.at(0.1).tap(kDown).tap(kRight);                                 // Colour-vision aid: on
  script.at(0.2).tap(kDown).tap(kDown).tap(Key::extended(scan::kLeft));  // Volume: 90%
  script.at(0.3).tap(kDown).tap(Key::enter());                           // Captions: on
  script.at(0.4).tap(kDown).tap(kDown).tap(kRight);                      // Pace: wraps to 50%
  script.at(0.5).tap(kDown).tap(kRight).tap(kRight);                     // Scanning: 1 s
  script.at(0.6).tap(kDown).tap(Key::enter());                           // Close
  HeadlessScreen screen(script, options);
  HeadlessPlatform& p = screen.platform;
  p.copyPage();
  p.readKey();  // the poll that finds F1 returns once the panel has closed
  EXPECT_FALSE(p.panelOpen());
  Settings expected;
  expected.colourAid = true;
  expected.volume = 90;
  expected.captions = true;
  expected.pace = 50;
  expected.scanning = 1.0;
  EXPECT_EQ(p.settingsNow(), expected);
  EXPECT_EQ(file.read(), expected);
  // None of those keys reached the game.
  EXPECT_EQ(p.readKey(), "");
  EXPECT_FALSE(p.keyHeld(scan::kEnter));
}

TEST(SettingsPanel, AClickChangesTheEntryUnderItAndClosesFromClose) {
  HeadlessScreen screen;
  HeadlessPlatform& p = screen.platform;
  SettingsPanel panel;
  Settings s;
  const auto middle = [](PanelEntry e) {
    const Rect r = SettingsPanel::entryArea(e);
    return std::pair{r.x + r.width / 2, r.y + r.height / 2};
  };
  auto [vx, vy] = middle(PanelEntry::kVolume);
  // Clicks go round: 100% wraps to 0, then up in tens.
  EXPECT_EQ(panel.click(vx, vy, s), SettingsPanel::Outcome::kChanged);
  EXPECT_EQ(s.volume, 0);
  EXPECT_EQ(panel.click(vx, vy, s), SettingsPanel::Outcome::kChanged);
  EXPECT_EQ(s.volume, 10);
  EXPECT_EQ(panel.selected(), PanelEntry::kVolume);
  auto [sx, sy] = middle(PanelEntry::kSound);
  EXPECT_EQ(panel.click(sx, sy, s), SettingsPanel::Outcome::kChanged);
  EXPECT_FALSE(s.sound);
  auto [cx, cy] = middle(PanelEntry::kClose);
  EXPECT_EQ(panel.click(cx, cy, s), SettingsPanel::Outcome::kClose);
  EXPECT_EQ(panel.click(2, 2, s), SettingsPanel::Outcome::kNothing);
  // Left and Right stop at the ends of the volume; the help's pages go round.
  SettingsPanel keys;
  Settings k;
  EXPECT_EQ(keys.key(scan::kLeft, k), SettingsPanel::Outcome::kNothing);  // no help to turn
  keys.setHelp({{"one", {}}, {"two", {}}, {"three", {"a line"}}});
  EXPECT_EQ(keys.key(scan::kLeft, k), SettingsPanel::Outcome::kMoved);
  EXPECT_EQ(keys.helpPage(), 2);
  for (int i = 0; i < 3; ++i) keys.key(scan::kDown, k);
  EXPECT_EQ(keys.key(scan::kRight, k), SettingsPanel::Outcome::kNothing);
  EXPECT_EQ(k.volume, 100);
  (void)p;
}

TEST(SettingsPanel, F2AndMAreRememberedBetweenFramesNotWhileOneIsDrawn) {
  SettingsFile file;
  HeadlessOptions options;
  options.settingsPath = file.path;
  RunSetup setup;
  setup.headless = options;
  setup.script = startedGame();
  setup.script.afterCopy(5).tap(kF2).type("m");
  setup.script.afterCopy(10).type("q");
  int copiesAtWrite = -1;
  int writes = 0;
  setup.whileWaiting = [&](DrivenPlatform& p, int, int) {
    if (p.settingsWrites() > writes) {
      writes = p.settingsWrites();
      copiesAtWrite = p.copiesAtLastWrite();
    }
  };
  runGame(setup);
  // Both keys came in frame 5's first poll; the file was written once, after its page copy.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(copiesAtWrite, 6);
  Settings expected;
  expected.colourAid = true;
  expected.sound = false;
  EXPECT_EQ(file.read(), expected);
}

TEST(KeptValue, ARunStartsWithTheKeptBestOnlyWhileKeepBestIsOn) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keep_best = on" : "keep_best = off");
    SettingsFile file;
    file.put(std::string("keep_best = ") + (keep ? "on" : "off") + "\nbest = 1234\n");
    RunSetup setup;
    setup.headless.settingsPath = file.path;
    setup.script = startedGame();
    setup.script.afterCopy(3).type("q");
    // This game's score beats the kept best.
    setup.setUp = [](GameState& state, int) { state.score = 5000; };
    const GameRun run = runGame(setup);
    EXPECT_EQ(run.newGames.at(0).hiScore, keep ? 1234 : 0);
    const Settings after = file.read();
    EXPECT_EQ(after.keepValue, keep);
    EXPECT_EQ(after.kept, keep ? 5000 : 0);
  }
}

TEST(KeptValue, AGameOverBelowTheKeptBestKeepsIt) {
  SettingsFile file;
  file.put("keep_best = on\nbest = 1234\n");
  RunSetup setup;
  setup.headless.settingsPath = file.path;
  setup.script = startedGame();
  setup.script.afterCopy(3).type("q");
  setup.setUp = [](GameState& state, int) { state.score = 50; };
  runGame(setup);
  EXPECT_EQ(file.read().kept, 1234);
}

TEST(Captions, EachSoundEventSaysWhatItMeans) {
  const std::vector<std::tuple<Sound, int, const char*>> cases = {
      {Sound::kGameStarted, 0, "Game started"}, {Sound::kPlaced, 3, "Placed: 3 alike"},
      {Sound::kPieFull, 2, "Pie full"},         {Sound::kPieOneColour, 2, "One colour: +1 life"},
      {Sound::kPowerEarned, 1, "Clear ready"},  {Sound::kPowerEarned, 4, "Freeze ready"},
      {Sound::kPowerStarted, 1, "Clear used"},  {Sound::kPowerStarted, 5, "x2 on"},
      {Sound::kPowerEnded, 4, "Freeze ended"},  {Sound::kTurnEnding, 30, "Turn ending"},
      {Sound::kLifeLost, 9, "Life lost"},       {Sound::kLevelUp, 3, "Level 3"},
      {Sound::kGameOver, 120, "Game over"},
  };
  for (const auto& [sound, value, text] : cases) {
    EXPECT_EQ(captionFor(sound, value), text) << soundName(sound);
  }
}

// With captions on, the life lost at frame 90 shows in the bottom band of the picture the
// window shows for two seconds, and never on the game's page.
TEST(Captions, ShowInTheBottomBandForTwoSecondsAndOnlyWhenOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "captions on" : "captions off");
    SettingsFile file;
    file.put(on ? "captions = on\n" : "");
    RunSetup setup;
    setup.headless.settingsPath = file.path;
    setup.script = startedGame();
    setup.script.afterCopy(170).type("q");  // before the second life is lost
    std::vector<bool> shown;                // per copy: the caption "Life lost" shows
    std::vector<bool> plain;                // per copy: the window shows the game's page as it is
    setup.whileWaiting = [&](DrivenPlatform& p, int copies, int sleeps) {
      if (sleeps != 1 || copies < 2) return;
      const Page& picture = p.presentedPicture();
      shown.resize(std::size_t(copies) + 1);
      plain.resize(std::size_t(copies) + 1);
      // Other captions may come before it on the centred line ("Turn ending" comes before a
      // life is lost): it ends the line, whatever the line's length.
      for (std::size_t n = 9; n <= 76 && !shown[std::size_t(copies)]; ++n) {
        const int x = centredTextLeft(320, n) + 8 * int(n - 9);
        shown[std::size_t(copies)] = textShownAt(picture, x, 457, "Life lost", 0xFFFFFF00);
      }
      plain[std::size_t(copies)] = samePicture(picture, p.page(p.visiblePageIndex()));
    };
    const GameRun run = runGame(setup);
    const int lost = run.copyOfFrame(90);
    ASSERT_GT(lost, 0);
    for (int c = 2; c < int(shown.size()); ++c) {
      const double age =
          run.copies[std::size_t(c - 1)].elapsed - run.copies[std::size_t(lost - 1)].elapsed;
      // The copy where two seconds run out may show it or not.
      if (std::abs(age - Platform::kCaptionSeconds) < 0.05) continue;
      const bool live = on && age >= 0 && age < Platform::kCaptionSeconds;
      ASSERT_EQ(shown[std::size_t(c)], live) << "copy " << c << ", " << age << " s after";
      // With captions off the window shows the game's page as it is ("Game started" and the
      // other captions show too while they are on).
      if (!on) {
        ASSERT_TRUE(plain[std::size_t(c)]) << "copy " << c;
      }
    }
  }
}

TEST(Volume, TheLayerKeepsItWithin0To100) {
  // The panel's steps are tens, and the layer keeps to 0..100.
  HeadlessScreen screen;
  screen.platform.setVolume(150);
  EXPECT_EQ(screen.platform.volume(), 100);
  screen.platform.setVolume(-5);
  EXPECT_EQ(screen.platform.volume(), 0);
}

}  // namespace
}  // namespace wedgora
