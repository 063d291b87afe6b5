// The settings the layer remembers between runs, as a small text file of `key = value` lines
// (on the desktop `$XDG_CONFIG_HOME/wedgora/settings.ini`) or, in the browser, the same keys in
// the page's local storage. Reading forgives everything: a line it cannot use is skipped and
// its setting keeps the default. Writing replaces the whole file at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wedgora {

// Every remembered setting, at its default: the game's own behaviour.
struct Settings {
  bool colourAid = false;
  bool sound = true;
  int volume = 100;  // 0..100 percent
  bool captions = false;
  bool keepValue = false;  // keep_best: the game's kept value is remembered
  std::int32_t kept = 0;   // best: the value the game asked the layer to keep, 0 and up
  int pace = 100;          // 100, 75 or 50 percent
  double scanning = 0.0;   // seconds between scanning steps, 0.75..3; 0 is off

  bool operator==(const Settings&) const = default;
};

inline constexpr int kVolumeStep = 10;
inline constexpr double kShortestScan = 0.75;
inline constexpr double kLongestScan = 3.0;

// Whether a value may stand for the setting.
bool validPace(int percent);
bool validScanInterval(double seconds);  // 0 (off) or 0.75..3

// Reads the lines it understands; unknown keys, bad values and stray bytes are skipped line by
// line, and a later good line of a key overrides an earlier one. `best` counts only with
// `keep_best = on`.
Settings parseSettings(std::string_view text);
// The file's text: one `key = value` a line, `best` only while keep_best is on.
std::string formatSettings(const Settings& settings);

// What the text of one value looks like in the file ("on", "75", "0.75", "off").
std::string formatScanInterval(double seconds);

// The desktop file: `$XDG_CONFIG_HOME/wedgora/settings.ini`, or `$HOME/.config/wedgora/...`
// when XDG_CONFIG_HOME is unset or empty (or not an absolute path). "" when neither is set.
std::string settingsPath(const char* xdgConfigHome, const char* home);

// A settings file longer than this is read this far; a line cut off there is dropped.
inline constexpr std::size_t kLongestSettingsFile = 64 * 1024;

// The file's text, or "" when it is missing, not a regular file or cannot be read. Never
// waits (a named pipe in its place is not opened for reading).
std::string readSettingsFile(const std::string& path);
// Writes the text to a temporary file beside `path` and renames it over `path`, making the
// folder first if need be. False, with nothing changed, when any step fails.
bool writeSettingsFile(const std::string& path, std::string_view text);

}  // namespace wedgora
