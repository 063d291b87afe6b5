// The PNG writer: a page read back from its file gives the same colours, alpha dropped.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_writer.h"

namespace wedgora {
namespace {

// The process id in the name keeps test processes running at the same time from writing to one
// file.
std::string tempPath(const char* name) {
  return ::testing::TempDir() + name + std::to_string(::getpid()) + ".png";
}

TEST(PngWriter, ColoursSurviveTheRoundTrip) {
  Page page(7, 3, 0xFF1E1E1E);
  page.at(0, 0) = 0xFFC80000;
  page.at(6, 0) = 0x7F00C8C8;  // a dimmed pixel: the alpha byte is not written
  page.at(3, 2) = 0xFFFFFF00;
  const std::string path = tempPath("wedgora_png_");
  std::string error;
  ASSERT_TRUE(writePng(path, page, &error)) << error;

  // The version field must be set before libpng's simplified reader will start.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 7u);
  EXPECT_EQ(image.height, 3u);
  // The file itself must carry no alpha channel, not merely one that is ignored on reading.
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  // Asking for 8-bit RGB makes the buffer three bytes a pixel: 7 x 3 x 3 = 63 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  std::remove(path.c_str());

  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      // A row stride of 0 in the finish-read call means tightly packed rows, so pixel (x, y)
      // starts at (y * 7 + x) * 3.
      const std::uint8_t* p = &rgb[(std::size_t(y) * 7 + x) * 3];
      const Colour read = (Colour(p[0]) << 16) | (Colour(p[1]) << 8) | p[2];
      // The mask drops alpha, so 0x7F00C8C8 must read back as 0x00C8C8.
      EXPECT_EQ(read, page.at(x, y) & 0xFFFFFF) << x << "," << y;
    }
  }
}

TEST(PngWriter, ReportsWhatFailed) {
  std::string error;
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", Page(2, 2), &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
  // A page made with no size must fail too, leaving some error text.
  EXPECT_FALSE(writePng(tempPath("wedgora_empty_"), Page(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace wedgora
