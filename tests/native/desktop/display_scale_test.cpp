/*
 * Checks scaled, which turns a 96-DPI pixel count into one for another DPI, and rescaled, which
 * moves a value between any two DPIs. Both round as the worked values show: 15 at 144 DPI is 22.5
 * and becomes 23, and -5 at 144 DPI is -7.5 and becomes -8.
 */
#include "desktop/display_scale.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

// The values Win32's MulDiv gives for the same arguments: halves round away from zero.
TEST(DisplayScale, ScalesTablePixelsAsMulDivDoes) {
  const struct {
    int value, dpi, expected;
  } cases[] = {
      {625, 96, 625}, {625, 120, 781}, {625, 144, 938}, {625, 192, 1250}, {15, 144, 23},
      {5, 120, 6},    {-5, 120, -6},   {-5, 144, -8},   {2, 144, 3},      {0, 192, 0},
      {1, 120, 1},    {3, 120, 4},     {-3, 120, -4},   {515, 144, 773},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scaled(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi << " DPI";
  }
}

TEST(DisplayScale, RescalesBetweenAnyTwoScalesAndLeavesAZeroScaleAlone) {
  EXPECT_EQ(rescaled(-16, 144, 192), -21);  // -21.33
  EXPECT_EQ(rescaled(-11, 96, 144), -17);   // -16.5
  EXPECT_EQ(rescaled(938, 144, 96), 625);   // 625.33
  EXPECT_EQ(rescaled(40, 0, 144), 40);
}

}  // namespace
}  // namespace talvoren
