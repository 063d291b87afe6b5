// The remembered settings: the file's format, every setting through the file and back, and
// files the game must start with whatever they hold, quietly.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/headless.h"
#include "platform/settings_store.h"

namespace wedgora {
namespace {

namespace fs = std::filesystem;

// A fresh folder of its own for each test, standing in for $XDG_CONFIG_HOME.
class ConfigFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    home = fs::temp_directory_path() / ("wedgora-settings-" + std::to_string(::getpid())) /
           (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(home);
    fs::create_directories(home);
    path = settingsPath(home.c_str(), "/nonexistent");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all, ignored);
    fs::remove_all(home, ignored);
  }

  void put(const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string contents() const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The settings a game starts with from this folder, and what it wrote to standard error.
  Settings startWith(std::string* errors = nullptr) {
    ::testing::internal::CaptureStderr();
    HeadlessOptions options;
    options.settingsPath = path;
    HeadlessPlatform platform({}, options);
    EXPECT_EQ(platform.openGameScreen(), 0);
    const Settings s = platform.settingsNow();
    const std::string written = ::testing::internal::GetCapturedStderr();
    if (errors) *errors = written;
    return s;
  }

  fs::path home;
  std::string path;
};

TEST(SettingsPath, FollowsXdgConfigHomeThenHome) {
  EXPECT_EQ(settingsPath("/x/cfg", "/home/p"), "/x/cfg/wedgora/settings.ini");
  EXPECT_EQ(settingsPath(nullptr, "/home/p"), "/home/p/.config/wedgora/settings.ini");
  EXPECT_EQ(settingsPath("", "/home/p"), "/home/p/.config/wedgora/settings.ini");
  // Only an absolute XDG_CONFIG_HOME counts.
  EXPECT_EQ(settingsPath("relative", "/home/p"), "/home/p/.config/wedgora/settings.ini");
  EXPECT_EQ(settingsPath(nullptr, nullptr), "");
}

TEST(SettingsText, DefaultsAreTheGamesOwnBehaviourAndWriteEveryKey) {
  EXPECT_EQ(parseSettings(""), Settings{});
  EXPECT_EQ(formatSettings(Settings{}),
            "# Wedgora's settings, rewritten whole whenever one changes.\n"
            "colour_aid = off\nsound = on\nvolume = 100\ncaptions = off\nkeep_best = off\n"
            "pace = 100\nscanning = off\n");
}

TEST(SettingsText, BestIsWrittenAndReadOnlyWhileKeepBestIsOn) {
  Settings s;
  s.kept = 420;
  EXPECT_EQ(formatSettings(s).find("\nbest = "), std::string::npos);
  s.keepValue = true;
  EXPECT_NE(formatSettings(s).find("\nbest = 420\n"), std::string::npos);
  EXPECT_EQ(parseSettings("best = 420\n").kept, 0);
  EXPECT_EQ(parseSettings("best = 420\nkeep_best = on\n").kept, 420);
}

// Each setting away from its default, written by one game and read by the next.
TEST_F(ConfigFolder, EverySettingRoundTripsThroughTheFile) {
  std::vector<Settings> cases(9);
  cases[0].colourAid = true;
  cases[1].sound = false;
  cases[2].volume = 0;
  cases[3].volume = 40;
  cases[4].captions = true;
  cases[5].keepValue = true;
  cases[5].kept = 2147483647;
  cases[6].pace = 50;
  cases[7].scanning = 0.75;
  cases[8].scanning = 3.0;
  for (const Settings& wanted : cases) {
    SCOPED_TRACE(formatSettings(wanted));
    ASSERT_TRUE(writeSettingsFile(path, formatSettings(wanted)));
    EXPECT_EQ(startWith(), wanted);
  }
}

TEST_F(ConfigFolder, WritingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  Settings s;
  s.volume = 30;
  ASSERT_TRUE(writeSettingsFile(path, formatSettings(s)));
  s.volume = 70;
  ASSERT_TRUE(writeSettingsFile(path, formatSettings(s)));
  EXPECT_EQ(contents(), formatSettings(s));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

std::string junk(std::size_t bytes) {
  std::mt19937 random(7);
  std::string s(bytes, '\0');
  for (char& c : s) c = char(random() & 0xFF);
  return s;
}

// Files that are not what they should be: the game starts, with the good lines' settings and
// defaults for the rest, and says nothing.
TEST_F(ConfigFolder, MalformedFilesStartWithDefaultsQuietly) {
  Settings soundOff;
  soundOff.sound = false;
  Settings volume70;
  volume70.volume = 70;
  struct Case {
    const char* what;
    std::string text;
    Settings expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"binary junk", junk(4096), {}},
      {"binary junk around a good line", junk(300) + "\nsound = off\n" + junk(300), soundOff},
      {"a 10 MB line", "sound = " + std::string(10 << 20, 'x'), {}},
      {"a good line after a 10 MB one, past what is read",
       std::string(10 << 20, 'x') + "\nsound = off\n",
       {}},
      {"volume = -5", "volume = -5\n", {}},
      {"volume = 101", "volume = 101\n", {}},
      {"volume = 50%", "volume = 50%\n", {}},
      {"pace = fast", "pace = fast\n", {}},
      {"pace = 60", "pace = 60\n", {}},
      {"scanning below its range", "scanning = 0.5\n", {}},
      {"scanning = nan", "scanning = nan\n", {}},
      {"a best past 32 bits", "keep_best = on\nbest = 99999999999\n",
       [] {
         Settings s;
         s.keepValue = true;
         return s;
       }()},
      {"unknown keys and a key in capitals", "speed = 3\nSound = off\n[section]\n", {}},
      {"duplicate keys: the last good line wins", "volume = 30\nvolume = 70\nvolume = x\n",
       volume70},
      {"spaces, tabs, CRLF and comments", "# note\r\n\t sound=off \r\n; volume = 5\r\n", soundOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(c.text);
    std::string errors;
    EXPECT_EQ(startWith(&errors), c.expected);
    EXPECT_EQ(errors, "");
  }
}

TEST_F(ConfigFolder, ADirectoryWhereTheFileShouldBeIsLeftAlone) {
  fs::create_directories(path);
  std::string errors;
  EXPECT_EQ(startWith(&errors), Settings{});
  EXPECT_EQ(errors, "");
  EXPECT_FALSE(writeSettingsFile(path, formatSettings(Settings{})));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);
}

TEST_F(ConfigFolder, ANamedPipeWhereTheFileShouldBeDoesNotHoldTheGameUp) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(startWith(), Settings{});
}

TEST_F(ConfigFolder, AFileWithoutReadPermission) {
  put("sound = off\n");
  fs::permissions(path, fs::perms::none);
  // Permission bits do not stop root: there the file is read as any other. For everyone else
  // it cannot be opened and the defaults stand in.
  const bool readable = ::access(path.c_str(), R_OK) == 0;
  Settings expected;
  expected.sound = !readable;
  std::string errors;
  EXPECT_EQ(startWith(&errors), expected);
  EXPECT_EQ(errors, "");
}

TEST_F(ConfigFolder, AnUnwritablePlaceFailsQuietly) {
  // A plain file where the wedgora folder should be: no one, root included, can write there.
  std::ofstream(fs::path(path).parent_path()) << "in the way";
  EXPECT_EQ(startWith(), Settings{});
  EXPECT_FALSE(writeSettingsFile(path, formatSettings(Settings{})));
  ::testing::internal::CaptureStderr();
  HeadlessOptions options;
  options.settingsPath = path;
  HeadlessPlatform platform({}, options);
  ASSERT_EQ(platform.openGameScreen(), 0);
  platform.setVolume(50);
  platform.copyPage();
  EXPECT_EQ(platform.settingsWrites(), 1);
  EXPECT_EQ(platform.volume(), 50);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ConfigFolder, NothingIsWrittenUntilASettingChanges) {
  HeadlessOptions options;
  options.settingsPath = path;
  HeadlessPlatform platform({}, options);
  ASSERT_EQ(platform.openGameScreen(), 0);
  platform.copyPage();
  EXPECT_EQ(platform.settingsWrites(), 0);
  EXPECT_FALSE(fs::exists(path));
  // Switched and switched back before the frame ended: the file would say the same.
  platform.setCaptionsOn(true);
  platform.setCaptionsOn(false);
  platform.copyPage();
  EXPECT_EQ(platform.settingsWrites(), 0);
}

}  // namespace
}  // namespace wedgora
