// A page copy tells the window where the picture changed since the last one, so that the
// window looks only there. A window that trusts it must still show every picture exactly,
// whatever the game did between copies: drawing on the shown page, switching pages, the
// colour aid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/viewport.h"

namespace wedgora {
namespace {

// Keeps the picture a window would show if it redrew only the rows the copy named.
class TrustingWindow : public HeadlessPlatform {
 public:
  Page shown{Platform::kScreenWidth, Platform::kScreenHeight, 0xFF000000};
  Rect lastChange;

 protected:
  void present(const Page& picture) override {
    HeadlessPlatform::present(picture);
    lastChange = presentChange();
    const int top = std::max(lastChange.y, 0);
    const int end = std::min(lastChange.y + lastChange.height, picture.height);
    for (int y = top; y < end; ++y) {
      const std::size_t at = std::size_t(y) * std::size_t(picture.width);
      std::copy_n(picture.pixels.begin() + std::ptrdiff_t(at), picture.width,
                  shown.pixels.begin() + std::ptrdiff_t(at));
    }
  }
  void showAgain(const Page& picture) override {
    HeadlessPlatform::showAgain(picture);
    shown = picture;
  }
};

void dot(Platform& p, int x, int y, Colour colour) {
  p.setColour(colour, 0, kForegroundOnly);
  p.pixel(x, y);
}

TEST(PresentChange, AWindowRedrawingOnlyTheNamedRowsShowsEveryPicture) {
  TrustingWindow window;
  ASSERT_EQ(window.openGameScreen(), 0);
  window.setWorkPage(1);
  window.setVisiblePage(0);

  struct Step {
    std::string name;
    std::function<void(Platform&)> between;  // what the game does before the next copy
  };
  const std::vector<Step> steps = {
      {"a first frame", [](Platform& p) { p.box(10, 10, 200, 100, true); }},
      {"one pixel more", [](Platform& p) { dot(p, 300, 200, 0xFF00FF00); }},
      {"nothing new", [](Platform&) {}},
      // The same pixel drawn on the shown page and then on the work page: the copy finds the
      // two pages equal there, yet the window never showed it.
      {"drawn on the shown page too",
       [](Platform& p) {
         p.setWorkPage(0);
         dot(p, 50, 400, 0xFFFF0000);
         p.setWorkPage(1);
         dot(p, 50, 400, 0xFFFF0000);
       }},
      {"the shown page is the work page",
       [](Platform& p) {
         p.setVisiblePage(1);
         dot(p, 60, 410, 0xFF0000FF);
       }},
      {"back to two pages",
       [](Platform& p) {
         p.setVisiblePage(0);
         dot(p, 70, 420, 0xFF00FFFF);
       }},
      {"the colour aid on",
       [](Platform& p) {
         p.setColourAidOn(true);
         dot(p, 80, 430, 0xFFFFFF00);
       }},
      {"and off again",
       [](Platform& p) {
         p.setColourAidOn(false);
         dot(p, 90, 440, 0xFFFF00FF);
       }},
      {"the page's bytes written directly",
       [](Platform& p) {
         p.setWorkPage(0);
         p.pageAddress()[4 * (470 * Platform::kScreenWidth + 100)] ^= 0xFF;
         p.setWorkPage(1);
         p.pageAddress()[4 * (470 * Platform::kScreenWidth + 100)] ^= 0xFF;
       }},
      {"a last pixel", [](Platform& p) { dot(p, 639, 479, 0xFFFFFFFF); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.between(window);
    window.copyPage();
    EXPECT_TRUE(window.shown.pixels == window.presentedPicture().pixels);
  }
}

// The copy's news is exact in the common case, or the window would look everywhere anyway.
TEST(PresentChange, AFrameThatChangedOnePixelNamesThatPixel) {
  TrustingWindow window;
  ASSERT_EQ(window.openGameScreen(), 0);
  window.setWorkPage(1);
  window.setVisiblePage(0);
  window.box(0, 0, 639, 479, true);
  window.copyPage();
  EXPECT_EQ(window.lastChange.height, Platform::kScreenHeight);  // the first copy: unknown

  dot(window, 123, 45, 0xFF00FF00);
  window.copyPage();
  EXPECT_EQ(window.lastChange.x, 123);
  EXPECT_EQ(window.lastChange.y, 45);
  EXPECT_EQ(window.lastChange.width, 1);
  EXPECT_EQ(window.lastChange.height, 1);

  window.copyPage();
  EXPECT_TRUE(window.lastChange.empty());
}

}  // namespace
}  // namespace wedgora
