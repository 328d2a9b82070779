/*
 * Checks originInside, which moves a window the least needed to keep it in a work area, and
 * centredIn, which centres a window there. A window larger than the area keeps its top and left
 * edges inside, so its caption stays reachable. Centring rounds down: (1280 − 625) / 2 = 327.5
 * gives 327. With the area starting at 40, the top is 40 + 122.5, which gives 162.
 */
#include "desktop/screen_placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace talvoren {

// Declared here and defined with the draft list placement checks, so gtest prints WindowOrigin the
// same way in both.
void PrintTo(const WindowOrigin& origin, std::ostream* out);

namespace {

TEST(OriginInside, MovesAWindowJustEnoughAndKeepsTheCaptionOfALargeOneInside) {
  const ScreenRect work{0, 0, 1600, 1000};
  const struct {
    const char* what;
    WindowOrigin origin;
    int width, height;
    WindowOrigin inside;
  } cases[] = {
      {"inside already", {100, 100}, 625, 515, {100, 100}},
      {"off the right and bottom", {1200, 700}, 625, 515, {975, 485}},
      {"off the left and top", {-30, -60}, 625, 515, {0, 0}},
      {"taller than the area: its top inside", {175, -15}, 1250, 1030, {175, 0}},
      {"wider than the area: its left inside", {-100, 10}, 1700, 500, {0, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(originInside(c.origin, c.width, c.height, work), c.inside) << c.what;
  }
}

TEST(CentredIn, CentresInTheWorkAreaAndStaysInside) {
  EXPECT_EQ(centredIn(625, 515, {0, 0, 1280, 800}), (WindowOrigin{327, 142}));
  EXPECT_EQ(centredIn(625, 515, {0, 40, 1280, 800}), (WindowOrigin{327, 162})) << "taskbar on top";
  // 200% on a 1600 × 1000 screen: centred across, its caption at the top.
  EXPECT_EQ(centredIn(1250, 1030, {0, 0, 1600, 1000}), (WindowOrigin{175, 0}));
}

}  // namespace
}  // namespace talvoren
