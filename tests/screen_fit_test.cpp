// The fit on a small screen of many pixels (a phone): a whole factor while it keeps at least 85%
// of the fractional fit's size, a fraction otherwise; any window at least as large as the page
// fits as fitPage fits it.
#include <gtest/gtest.h>

#include "platform/viewport.h"

namespace wedgora {
namespace {

struct SmallScreenCase {
  const char* name;
  int window[2];
  int drawable[2];
  int factor;
  Rect picture;
};

TEST(SmallScreenFit, PrefersTheWholeFactorDownTo85PercentOfTheFractionalFit) {
  const SmallScreenCase cases[] = {
      // A phone held sideways at 2.625 device pixels per CSS pixel: 2x is 89% of the 2.25x fit.
      {"landscape phone takes 2x", {795, 412}, {2087, 1082}, 2, {403, 61, 1280, 960}},
      // Held upright: 1x would be 59% of the fit across its width.
      {"portrait phone fits by a fraction", {412, 600}, {1082, 1575}, 0, {0, 382, 1082, 811}},
      // 640 is 85.1% of 752 and 84.99% of 753.
      {"85% keeps the whole factor", {300, 600}, {752, 2000}, 1, {56, 760, 640, 480}},
      {"just under 85% fits by a fraction", {300, 600}, {753, 2000}, 0, {0, 718, 753, 564}},
      // Fewer device pixels than the page: shrunk, as fitPage shrinks it.
      {"shrunk below the page", {320, 480}, {320, 480}, 0, {0, 120, 320, 240}},
      // A window as large as the page keeps the whole factor however much it leaves unused.
      {"large window, 1.9x available", {1216, 912}, {1216, 912}, 1, {288, 216, 640, 480}},
      {"nothing fits", {1, 100}, {1, 100}, 0, {0, 0, 0, 0}},
      {"minimised", {0, 0}, {0, 0}, 0, {0, 0, 0, 0}},
  };
  for (const SmallScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Viewport v =
        fitPageOnSmallScreen(640, 480, c.window[0], c.window[1], c.drawable[0], c.drawable[1]);
    EXPECT_EQ(v.factor, c.factor);
    EXPECT_EQ(v.picture.x, c.picture.x);
    EXPECT_EQ(v.picture.y, c.picture.y);
    EXPECT_EQ(v.picture.width, c.picture.width);
    EXPECT_EQ(v.picture.height, c.picture.height);
  }
}

TEST(SmallScreenFit, AnEnlargedFractionMapsThePointerOntoEveryPagePixel) {
  // The portrait phone: 1082 x 811 drawable pixels show 640 x 480 page pixels, 2.625 drawable
  // pixels to a window unit.
  const Viewport v = fitPageOnSmallScreen(640, 480, 412, 600, 1082, 1575);
  ASSERT_EQ(v.factor, 0);
  const PagePoint first = pageAt(v, 0, 146);  // window row 146 is drawable row 383
  EXPECT_TRUE(first.inside);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  const PagePoint last = pageAt(v, 411, 454);  // drawable (1079, 1191)
  EXPECT_TRUE(last.inside);
  EXPECT_EQ(last.x, 638);
  EXPECT_EQ(last.y, 478);
  EXPECT_FALSE(pageAt(v, 200, 145).inside);  // drawable row 380, above the picture
  // Every page column is shown by at least one drawable column.
  int previous = -1;
  for (int d = v.picture.x; d < v.picture.x + v.picture.width; ++d) {
    const int column = v.pageColumn(d);
    ASSERT_TRUE(column == previous || column == previous + 1) << "drawable column " << d;
    previous = column;
  }
  EXPECT_EQ(previous, 639);
}

}  // namespace
}  // namespace wedgora
