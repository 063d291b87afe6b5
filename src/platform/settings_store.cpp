// Reading, checking and writing the remembered settings.
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace wedgora {

namespace {

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// "on" or "off", nothing else.
bool readSwitch(std::string_view value, bool& out) {
  if (value == "on") {
    out = true;
    return true;
  }
  if (value == "off") {
    out = false;
    return true;
  }
  return false;
}

// A whole decimal number in [lowest, highest], with no sign, spaces or fraction.
bool readWhole(std::string_view value, std::int64_t lowest, std::int64_t highest,
               std::int64_t& out) {
  if (value.empty() || value.size() > 12 || value.front() < '0' || value.front() > '9') {
    return false;
  }
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc{} || end != value.data() + value.size()) return false;
  if (n < lowest || n > highest) return false;
  out = n;
  return true;
}

// Digits with at most one point ("1", "0.75", "2.5"); no sign, exponent or "nan". Read by
// hand, as not every standard library reads a double with from_chars: the digits as a whole
// number divided once by a power of ten, both exact, give the nearest double as strtod would.
bool readDecimal(std::string_view value, double& out) {
  if (value.empty() || value.size() > 12 || value.front() == '.' || value.back() == '.') {
    return false;
  }
  std::int64_t digits = 0;
  std::int64_t divisor = 1;
  bool point = false;
  for (char c : value) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c < '0' || c > '9') {
      return false;
    } else {
      digits = digits * 10 + (c - '0');
      if (point) divisor *= 10;
    }
  }
  out = double(digits) / double(divisor);
  return true;
}

void readLine(std::string_view line, Settings& s, bool& keepValue, std::int32_t& kept) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#' || line.front() == ';') return;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = trimmed(line.substr(0, equals));
  const std::string_view value = trimmed(line.substr(equals + 1));
  std::int64_t n = 0;
  if (key == "colour_aid") {
    readSwitch(value, s.colourAid);
  } else if (key == "sound") {
    readSwitch(value, s.sound);
  } else if (key == "volume") {
    if (readWhole(value, 0, 100, n)) s.volume = int(n);
  } else if (key == "captions") {
    readSwitch(value, s.captions);
  } else if (key == "keep_best") {
    readSwitch(value, keepValue);
  } else if (key == "best") {
    if (readWhole(value, 0, std::numeric_limits<std::int32_t>::max(), n)) {
      kept = std::int32_t(n);
    }
  } else if (key == "pace") {
    if (readWhole(value, 0, 100, n) && validPace(int(n))) s.pace = int(n);
  } else if (key == "scanning") {
    double seconds = 0.0;
    if (value == "off") {
      s.scanning = 0.0;
    } else if (readDecimal(value, seconds) && seconds > 0.0 && validScanInterval(seconds)) {
      s.scanning = seconds;
    }
  }
}

}  // namespace

bool validPace(int percent) {
  return percent == 100 || percent == 75 || percent == 50;
}

bool validScanInterval(double seconds) {
  return seconds == 0.0 || (seconds >= kShortestScan && seconds <= kLongestScan);
}

Settings parseSettings(std::string_view text) {
  Settings s;
  bool keepValue = false;
  std::int32_t kept = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    readLine(text.substr(0, end), s, keepValue, kept);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  s.keepValue = keepValue;
  s.kept = keepValue ? kept : 0;
  return s;
}

std::string formatScanInterval(double seconds) {
  if (seconds == 0.0) return "off";
  char buffer[32];
  // Two decimals at most, trailing zeros dropped: 0.75, 1.5, 2.
  std::snprintf(buffer, sizeof buffer, "%.2f", seconds);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string formatSettings(const Settings& s) {
  const auto onOff = [](bool on) { return on ? "on" : "off"; };
  std::string text = "# Wedgora's settings, rewritten whole whenever one changes.\n";
  text += std::string("colour_aid = ") + onOff(s.colourAid) + "\n";
  text += std::string("sound = ") + onOff(s.sound) + "\n";
  text += "volume = " + std::to_string(s.volume) + "\n";
  text += std::string("captions = ") + onOff(s.captions) + "\n";
  text += std::string("keep_best = ") + onOff(s.keepValue) + "\n";
  if (s.keepValue) text += "best = " + std::to_string(s.kept) + "\n";
  text += "pace = " + std::to_string(s.pace) + "\n";
  text += "scanning = " + formatScanInterval(s.scanning) + "\n";
  return text;
}

std::string settingsPath(const char* xdgConfigHome, const char* home) {
  // XDG's base directory rules ask for an absolute path and to ignore any other.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return std::string(xdgConfigHome) + "/wedgora/settings.ini";
  }
  if (home != nullptr && home[0] != '\0')
    return std::string(home) + "/.config/wedgora/settings.ini";
  return {};
}

std::string readSettingsFile(const std::string& path) {
  if (path.empty()) return {};
  // Non-blocking, so that a named pipe in the file's place never holds the game up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.resize(kLongestSettingsFile);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n <= 0) {
        if (n < 0) got = 0;  // a read error: nothing counts
        break;
      }
      got += std::size_t(n);
    }
    text.resize(got);
    // Cut off at the limit: the unfinished last line is not a line.
    if (got == kLongestSettingsFile) {
      const std::size_t lastLineEnd = text.rfind('\n');
      text.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    }
  }
  ::close(fd);
  return text;
}

bool writeSettingsFile(const std::string& path, std::string_view text) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path target(path);
  fs::create_directories(target.parent_path(), error);
  // A name of this process's own, so that two games never write the same temporary file.
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace wedgora
