/*
 * Checks the window's stored place. windowPlaceOf reads left, top, width, height and a maximised
 * flag from stored texts into a rectangle of left, top, right and bottom. storedWindowFrame turns
 * a frame into 96-dpi pixels, and restoredWindowFrame scales it back to the screen's dpi and fits
 * it to a smallest size and a work area. restoredColumnWidth does the same for a column width.
 */
#include "desktop/window_place.h"

#include <gtest/gtest.h>

#include <ostream>

namespace talvoren {

// In draft_list_placement_test.cpp.
void PrintTo(const ScreenRect& r, std::ostream* out);

namespace {

// The right and bottom add the size to the place: 10 + 700 gives 710, and 20 + 500 gives 520. Only
// plain decimal integers with a positive size are taken. A missing maximised text means not
// maximised, and a width of 99999999 is refused even though it fits in 32 bits.
TEST(WindowPlaceOf, TakesWholeNumbersAndAPositiveSizeOnly) {
  using Texts = StoredWindowPlaceTexts;
  const struct {
    const char* what;
    Texts texts;
    std::optional<StoredWindowPlace> place;
  } cases[] = {
      {"maximised", {"10", "20", "700", "500", "1"}, StoredWindowPlace{{10, 20, 710, 520}, true}},
      {"not maximised", {"10", "20", "700", "500", "0"}, StoredWindowPlace{{10, 20, 710, 520}}},
      {"no maximised key",
       {"-1900", "40", "625", "515", {}},
       StoredWindowPlace{{-1900, 40, -1275, 555}}},
      {"no width", {"10", "20", {}, "500", "1"}, std::nullopt},
      {"no left", {{}, "20", "700", "500", {}}, std::nullopt},
      {"empty", {"", "20", "700", "500", {}}, std::nullopt},
      {"a width of 0", {"10", "20", "0", "500", {}}, std::nullopt},
      {"a negative height", {"10", "20", "700", "-5", {}}, std::nullopt},
      {"letters", {"abc", "20", "700", "500", {}}, std::nullopt},
      {"a fraction", {"10", "20.5", "700", "500", {}}, std::nullopt},
      {"a blank before", {" 10", "20", "700", "500", {}}, std::nullopt},
      {"digits after the number", {"10", "20", "700px", "500", {}}, std::nullopt},
      {"beyond any screen", {"10", "20", "99999999", "500", {}}, std::nullopt},
      {"beyond 32 bits", {"10", "20", "700", "99999999999999", {}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(windowPlaceOf(c.texts), c.place) << c.what;
}

// At 144 dpi every edge scales by 1.5. A window that is too small grows to the smallest size, and
// one that is too large shrinks to the work area. One over an edge moves in and keeps its size:
// 1500-2100 becomes 1320-1920, and a top at -50 drops to the work area's 40.
TEST(RestoredWindowFrame, ScalesThenKeepsTheWindowUsableAndInsideTheWorkArea) {
  const ScreenRect desktop{0, 0, 1920, 1040};
  const struct {
    const char* what;
    ScreenRect stored;
    int dpi, smallestWidth, smallestHeight;
    ScreenRect work, frame;
  } cases[] = {
      {"as stored", {100, 100, 800, 600}, 96, 610, 400, desktop, {100, 100, 800, 600}},
      {"at 150%", {100, 100, 800, 600}, 144, 610, 400, desktop, {150, 150, 1200, 900}},
      {"smaller than the smallest", {0, 0, 300, 200}, 96, 610, 400, desktop, {0, 0, 610, 400}},
      {"larger than the work area",
       {0, 0, 3000, 2000},
       96,
       610,
       400,
       {0, 0, 1366, 728},
       {0, 0, 1366, 728}},
      {"over the right edge",
       {1500, 100, 2100, 600},
       96,
       500,
       400,
       desktop,
       {1320, 100, 1920, 600}},
      {"a monitor on the left, the taskbar above",
       {-1800, -50, -1200, 450},
       96,
       500,
       400,
       {-1920, 40, 0, 1080},
       {-1800, 40, -1200, 540}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(restoredWindowFrame(c.stored, c.dpi, c.smallestWidth, c.smallestHeight, c.work),
              c.frame)
        << c.what;
  }
}

TEST(StoredWindowFrame, IsTheFrameIn96DpiPixels) {
  EXPECT_EQ(storedWindowFrame({150, 150, 1200, 900}, 144), (ScreenRect{100, 100, 800, 600}));
  EXPECT_EQ(storedWindowFrame({125, 125, 1000, 750}, 120), (ScreenRect{100, 100, 800, 600}));
  // Place and size scale separately by 96/120. Width 101 becomes 80.8, rounded to 81, so the right
  // is 10 + 81 = 91. Height 51 becomes 40.8, rounded to 41, so the bottom is 6 + 41 = 47 rather
  // than 58 scaled to 46.
  EXPECT_EQ(storedWindowFrame({13, 7, 114, 58}, 120), (ScreenRect{10, 6, 91, 47}))
      << "the place and the size each rounded as MulDiv rounds";
  EXPECT_EQ(storedWindowFrame({-40, 10, 585, 525}, 96), (ScreenRect{-40, 10, 585, 525}));
}

// A missing, non-numeric, zero or negative text gives nothing. A width of 120 at 144 dpi becomes
// 180, and any width is raised to the narrowest or cut to the widest.
TEST(RestoredColumnWidth, ScalesTheStoredWidthBetweenItsBounds) {
  const struct {
    std::optional<std::string> stored;
    int dpi, narrowest, widest;
    std::optional<int> width;
  } cases[] = {
      {std::nullopt, 96, 16, 500, std::nullopt},
      {"abc", 96, 16, 500, std::nullopt},
      {"0", 96, 16, 500, std::nullopt},
      {"-3", 96, 16, 500, std::nullopt},
      {"120", 96, 16, 500, 120},
      {"120", 144, 24, 500, 180},
      {"5", 96, 16, 500, 16},
      {"900", 96, 16, 300, 300},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(restoredColumnWidth(c.stored, c.dpi, c.narrowest, c.widest), c.width)
        << c.stored.value_or("(missing)") << " at " << c.dpi;
  }
}

}  // namespace
}  // namespace talvoren
