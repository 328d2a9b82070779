/*
 * Checks where the draft list window stands beside the main window, and how the main window is
 * moved or narrowed to make room for it. osGenerationCodeFor turns an OS major and minor version
 * into a code. Each placement function takes that code, which sets the gaps between the two
 * frames, along with the main window's edges and the list's size. A DPI scales those gaps, and an
 * optional work area keeps the result inside it.
 */
#include "desktop/draft_list_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace talvoren {

void PrintTo(const WindowOrigin& origin, std::ostream* out) {
  *out << "{" << origin.left << ", " << origin.top << "}";
}

void PrintTo(const ScreenRect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// The cases walk each edge of the table: below 5 gives 4, 5.0 to 5.2 give 5 to 7, and any other
// 5.x gives 12. 6.0 to 6.3 give 8 to 11, 6.4 gives 12 and 6.5 and up give 0. Major 7 or more gives
// 12, up to the largest uint32 values.
TEST(OsGenerationCode, FollowsTheVersionTable) {
  constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
  const struct {
    uint32_t major, minor;
    int code;
  } cases[] = {
      {0, 0, 4},         {3, 51, 4},       {4, 0, 4},
      {4, 90, 4},        {5, 0, 5},        {5, 1, 6},
      {5, 2, 7},         {5, 3, 12},       {5, 99, 12},
      {5, kLargest, 12}, {6, 0, 8},        {6, 1, 9},
      {6, 2, 10},        {6, 3, 11},       {6, 4, 12},
      {6, 5, 0},         {6, kLargest, 0}, {7, 0, 12},
      {10, 0, 12},       {11, 3, 12},      {kLargest, kLargest, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(osGenerationCodeFor(c.major, c.minor), c.code) << c.major << "." << c.minor;
  }
}

// Code 12 puts the list 5 pixels in from the main window's right edge at the same top: 300 + 625 −
// 5 = 920. Each other code tried puts it 2 pixels past that edge and 5 pixels higher, at 927 and
// 195.
TEST(DraftListWindowOrigin, StandsAgainstTheMainWindowsRightEdge) {
  const struct {
    int code, left, top, width;
    WindowOrigin origin;
  } cases[] = {
      {12, 300, 200, 625, {920, 200}},
      {9, 300, 200, 625, {927, 195}},
      {0, 300, 200, 625, {927, 195}},
      {4, 300, 200, 625, {927, 195}},
      {11, 300, 200, 625, {927, 195}},
      // No clamping: off the screen on either side stays off the screen.
      {12, -32000, -32000, 160, {-31845, -32000}},
      {8, -32000, -32000, 160, {-31838, -32005}},
      {12, 1200, 0, 625, {1820, 0}},
      {10, 1200, 0, 625, {1827, -5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(draftListWindowOrigin(c.code, c.left, c.top, c.width), c.origin)
        << "code " << c.code << " at " << c.left << ", " << c.top << " width " << c.width;
  }
}

// The gaps between the frames are 96-DPI pixels, scaled with the display as MulDiv rounds.
TEST(DraftListWindowOrigin, ItsGapsScaleWithTheDisplay) {
  // At 120 DPI the 5-pixel overlap becomes 6.25, which rounds to 6 (919), and the 2 and 5 gaps
  // become 3 and 6 (928, 194). At 144 DPI, 7.5 rounds away from zero to 8 (917, 192).
  const struct {
    int code, dpi;
    WindowOrigin origin;
  } cases[] = {
      {12, 96, {920, 200}},  {9, 96, {927, 195}},  {12, 120, {919, 200}}, {9, 120, {928, 194}},
      {12, 144, {917, 200}}, {9, 144, {928, 192}}, {12, 192, {915, 200}}, {9, 192, {929, 190}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(draftListWindowOrigin(c.code, 300, 200, 625, c.dpi), c.origin)
        << "code " << c.code << " at " << c.dpi << " DPI";
  }
}

// Inside a work area of 1600 × 1000 (the screen less a taskbar would do alike): the side of the
// main window the list fits on, or over its edge where neither does, and never off the area.
TEST(DraftListWindowOriginInside, StandsBesideTheMainWindowWhereItFitsAndInsideTheWorkArea) {
  const ScreenRect work{0, 0, 1600, 1000};
  const struct {
    const char* what;
    int code;
    ScreenRect main;
    int width, height, dpi;
    WindowOrigin origin;
  } cases[] = {
      {"room on the right", 12, {300, 200, 925, 715}, 330, 515, 96, {920, 200}},
      {"room on the right, older frame", 9, {300, 200, 925, 715}, 330, 515, 96, {927, 195}},
      {"no room on the right: the left", 12, {900, 100, 1525, 615}, 330, 515, 96, {575, 100}},
      {"the left, older frame", 9, {900, 100, 1525, 615}, 330, 515, 96, {568, 95}},
      // 200%: the main window fills most of the width, the list stands over its right edge.
      {"room on neither side", 12, {175, 0, 1425, 1000}, 660, 1030, 192, {940, 0}},
      {"top level with the main window, bottom inside",
       12,
       {300, 700, 925, 1215},
       330,
       515,
       96,
       {920, 485}},
      {"the main window above the area", 9, {300, -40, 925, 475}, 330, 515, 96, {927, 0}},
      {"the main window left of the area", 12, {-700, 100, -75, 615}, 330, 515, 96, {0, 100}},
  };
  // Where the right side lacks room (1520 + 330 > 1600), the list goes left of the main window
  // with the overlap mirrored: 900 − 330 + 5 = 575. Where neither side fits, it stands at the
  // area's right edge, 1600 − 660 = 940. A list that would pass the bottom is raised, 1000 − 515 =
  // 485.
  for (const auto& c : cases) {
    EXPECT_EQ(draftListWindowOriginInside(c.code, c.main, c.width, c.height, work, c.dpi), c.origin)
        << c.what;
  }
}

TEST(DraftListWindowOriginInside, AWorkAreaNotAtTheOriginCounts) {
  // A second monitor to the left of the first, its taskbar at the top.
  const ScreenRect work{-1920, 40, 0, 1080};
  // The area's own edges are used, so the main window's top of 20 rises to the area's top of 40,
  // and negative x values stay as they are.
  EXPECT_EQ(draftListWindowOriginInside(12, {-1000, 20, -375, 535}, 330, 515, work),
            (WindowOrigin{-380, 40}));
  EXPECT_EQ(draftListWindowOriginInside(12, {-1900, 100, -1275, 615}, 330, 515, work),
            (WindowOrigin{-1280, 100}));
}

TEST(MainWindowLeftWithRoomForList, MovesLeftJustEnoughWhereThePairFits) {
  const ScreenRect work{0, 0, 1280, 800};
  const struct {
    const char* what;
    int code;
    ScreenRect main;
    int listWidth;
    int left;
  } cases[] = {
      {"room already", 12, {100, 100, 725, 615}, 350, 100},
      {"centred, the list past the edge", 12, {327, 142, 952, 657}, 350, 310},
      {"older frame", 9, {327, 142, 952, 657}, 350, 303},
      {"the pair wider than the area", 12, {327, 142, 952, 657}, 700, 327},
  };
  // The main window moves left by just the list's overshoot: 947 + 350 − 1280 = 17 gives 310, and
  // with the 2-pixel gap, 24 gives 303. If the pair cannot fit even from the area's left edge, the
  // left stays as it was.
  for (const auto& c : cases) {
    EXPECT_EQ(mainWindowLeftWithRoomForList(c.code, c.main, c.listWidth, work), c.left) << c.what;
  }
}

// The frame the main window starts in beside the list: 150% on 1024 × 768 and 125% on 1366 × 768
// among the screens, with the smallest sizes the main window's table allows there.
TEST(MainWindowFrameWithRoomForList, FitsTheWorkAreaNarrowerWhereThatLetsThePairStandSideBySide) {
  const struct {
    const char* what;
    int code;
    ScreenRect main;
    int smallestWidth, smallestHeight, listWidth;
    ScreenRect work;
    int dpi;
    ScreenRect frame;
  } cases[] = {
      {"room already",
       12,
       {100, 100, 725, 615},
       545,
       335,
       350,
       {0, 0, 1280, 800},
       96,
       {100, 100, 725, 615}},
      {"125% on 1366 × 768: moved left",
       12,
       {293, 62, 1074, 706},
       681,
       419,
       400,
       {0, 0, 1366, 768},
       120,
       {191, 62, 972, 706}},
      {"narrower, then moved left",
       9,
       {100, 100, 1100, 600},
       800,
       400,
       350,
       {0, 0, 1280, 800},
       96,
       {0, 100, 928, 600}},
      {"150% on 1024 × 768: no taller than the screen, as narrow as it may be, on the left",
       12,
       {43, 0, 981, 773},
       818,
       503,
       480,
       {0, 0, 1024, 768},
       144,
       {0, 0, 818, 768}},
      {"taller than the work area",
       12,
       {0, -10, 625, 900},
       545,
       400,
       350,
       {0, 0, 1280, 800},
       96,
       {0, 0, 625, 800}},
      {"a work area lower than the smallest height",
       12,
       {0, 0, 625, 515},
       545,
       400,
       350,
       {0, 0, 1280, 300},
       96,
       {0, 0, 625, 400}},
  };
  // When moving left is not enough, the main window is narrowed to 1280 − 350 − 2 = 928 and placed
  // at the area's left. It never goes below the smallest width, even when 818 − 8 + 480 still
  // passes 1024. Its height is cut to the work area, but never below the smallest height (400 in a
  // 300-high area).
  for (const auto& c : cases) {
    EXPECT_EQ(mainWindowFrameWithRoomForList(c.code, c.main, c.smallestWidth, c.smallestHeight,
                                             c.listWidth, c.work, c.dpi),
              c.frame)
        << c.what;
  }
}

TEST(DraftListHeightClearOf, EndsAboveTheButtonsItWouldCover) {
  const ScreenRect buttons{488, 425, 613, 465};
  const struct {
    const char* what;
    ScreenRect list, keepClear;
    int dpi, height;
  } cases[] = {
      {"beside them", {620, 0, 950, 515}, buttons, 96, 515},
      {"touching their right edge", {613, 0, 943, 515}, buttons, 96, 515},
      {"over them", {500, 0, 830, 515}, buttons, 96, 421},
      {"over them at 150%", {544, 0, 1024, 768}, {700, 650, 900, 710}, 144, 644},
      {"no lower than its shortest", {500, 400, 830, 915}, buttons, 96, 120},
      {"below them", {500, 470, 830, 700}, buttons, 96, 230},
  };
  // The list shortens only when it overlaps the rectangle across and starts above it. It then ends
  // a scaled 4-pixel gap above it: 425 − 4 = 421, or at 144 DPI 650 − 6 = 644. It is never shorter
  // than the 120 passed. Edges that merely touch, 613 against 613, do not overlap.
  for (const auto& c : cases) {
    EXPECT_EQ(draftListHeightClearOf(c.list, c.keepClear, 120, c.dpi), c.height) << c.what;
  }
}

}  // namespace
}  // namespace talvoren
