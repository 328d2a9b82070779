/*
 * Turns the auto-save mode and the interval text into the interval box's state and the timer
 * period.
 */
#include "desktop/auto_save.h"

#include <cmath>

#include "platform/number_text.h"

namespace talvoren {

int32_t autoSavePeriodMs(std::string_view intervalText) {
  // "2.5" gives 2500 ms; "-1" and "0.0004" (0.4 ms, cut to 0) both stop the timer.
  const double milliseconds = std::trunc(textToNumber(intervalText) * 1000.0);
  // NaN fails both comparisons and reads as stopped.
  if (!(milliseconds > 0)) return 0;
  if (milliseconds >= static_cast<double>(kLongestTimerPeriodMs)) return kLongestTimerPeriodMs;
  return static_cast<int32_t>(milliseconds);
}

AutoSaveControls autoSaveControls(int autoSaveMode, std::string_view intervalText) {
  if (autoSaveMode != kAutoSaveTimed) return {false, 0};
  return {true, autoSavePeriodMs(intervalText)};
}

}  // namespace talvoren
