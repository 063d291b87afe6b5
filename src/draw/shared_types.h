// What the game, its dialogs and its drawing share, defined once: a board pie, the states of a
// bonus power, the title box's answers and the game's web address.
#pragma once

#include <cstdint>

#include "platform/table.h"

namespace wedgora {

// One board pie. Its slots are numbered 1 to 6 as the game counts them; entry 0 is unused.
struct Pie {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t radius = 0;
  std::int32_t radiusCopy = 0;      // set by every new game; nothing reads it
  Table<std::int32_t, 7> segments;  // slots 1..6 hold colour codes (0 empty); entry 0 unused
};

// The state of a bonus power, which its button shows.
inline constexpr std::int32_t kPowerNone = 0;
inline constexpr std::int32_t kPowerAvailable = 1;
inline constexpr std::int32_t kPowerRunning = 2;

// The title box's answers.
inline constexpr std::int32_t kAnswerStart = 1;
inline constexpr std::int32_t kAnswerQuit = 2;

// The game's web address, shown in the window title and on the backdrop (17 characters).
inline constexpr const char* kWebAddress = "wedgora.example/1";

}  // namespace wedgora
