/*
 * Checks how the auto-save interval text, in seconds, becomes a timer period in milliseconds, and
 * that only the timed mode turns the timer on.
 */
#include "desktop/auto_save.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

// Seconds times 1000, rounded down: 0.0019 gives 1 ms, 0.0009 gives 0. Full-width digits read as
// digits. Anything above 2147483647 ms, including inf, becomes kLongestTimerPeriodMs. Empty,
// unparsable, zero, negative and nan texts give 0.
TEST(AutoSave, PeriodFromTheIntervalText) {
  const struct {
    const char* interval;
    int32_t periodMs;
  } cases[] = {
      {"10", 10000},
      {"0.5", 500},
      {"2.5", 2500},
      {"1", 1000},
      {"15", 15000},
      {"0.0019", 1},
      {"0.0009", 0},
      {"", 0},
      {"abc", 0},
      {"0", 0},
      {"-3", 0},
      {"１０", 10000},
      {"2147483.647", 2147483647},
      {"2147483.648", kLongestTimerPeriodMs},
      {"1e9", kLongestTimerPeriodMs},
      {"4294967.296", kLongestTimerPeriodMs},  // would wrap to 0 in 32 bits
      {"inf", kLongestTimerPeriodMs},
      {"-inf", 0},
      {"nan", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(autoSavePeriodMs(c.interval), c.periodMs) << c.interval;
}

// Any mode other than kAutoSaveTimed, including the unknown -1, gives the timer off with period 0.
// The timed mode stays on even when the text yields period 0.
TEST(AutoSave, OnlyTheTimedModeRunsTheTimer) {
  const struct {
    int mode;
    const char* interval;
    AutoSaveControls controls;
  } cases[] = {
      {kAutoSaveTimed, "0.5", {true, 500}},
      {kAutoSaveTimed, "abc", {true, 0}},
      {kAutoSaveOff, "10", {false, 0}},
      {kAutoSaveAfterLoad, "10", {false, 0}},
      {-1, "10", {false, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(autoSaveControls(c.mode, c.interval), c.controls) << c.mode << " " << c.interval;
  }
}

}  // namespace
}  // namespace talvoren
