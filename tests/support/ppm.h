// Saving a page as a binary PPM picture (alpha dropped), for tests and tools that hand a page to
// a person or to another program without any picture library.
#pragma once

#include <cstdio>
#include <string>

#include "platform/page.h"

namespace wedgora::test {

// Writes `page` to `path`; false when the file cannot be written.
inline bool writePpm(const std::string& path, const Page& page) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", page.width, page.height);
  for (Colour c : page.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16),
                                  static_cast<unsigned char>(c >> 8),
                                  static_cast<unsigned char>(c)};
    std::fwrite(rgb, 1, 3, file);
  }
  return std::fclose(file) == 0;
}

}  // namespace wedgora::test
