// The game's name and version as the title box and the window title show them. The version line
// comes from the build: the project's version and release date in CMakeLists.txt.
#pragma once

namespace wedgora {

inline constexpr const char* kGameName = "Wedgora";
inline constexpr const char* kVersionLine = WEDGORA_VERSION_LINE;

}  // namespace wedgora
