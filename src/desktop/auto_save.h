#pragma once

#include <cstdint>
#include <string_view>

namespace talvoren {

// The items of the auto-save mode list. -1 (nothing selected) saves nothing by itself.
inline constexpr int kAutoSaveOff = 0;
inline constexpr int kAutoSaveAfterLoad = 1;  // Save once after each draft is read
inline constexpr int kAutoSaveTimed = 2;      // Save on every tick while the table has rows

// The longest period the Win32 timer takes (USER_TIMER_MAXIMUM, about 24.8 days); SetTimer itself
// shortens a longer one to it, so a longer interval behaves the same with it.
inline constexpr int32_t kLongestTimerPeriodMs = 0x7FFFFFFF;

// The timer period for an interval text: its leading number (read the run time's way) times
// 1000, truncated toward zero. 0 (stopped) for no number, a period of 0 or less, or NaN; at most
// kLongestTimerPeriodMs, so that a huge interval never wraps into a short or negative one.
int32_t autoSavePeriodMs(std::string_view intervalText);

// The state the auto-save controls take for a mode: only mode 2 enables the interval box and
// runs the timer with the interval's period; every other mode greys the box and stops it.
struct AutoSaveControls {
  bool intervalBoxEnabled = false;
  int32_t timerPeriodMs = 0;
  bool operator==(const AutoSaveControls&) const = default;
};
AutoSaveControls autoSaveControls(int autoSaveMode, std::string_view intervalText);

}  // namespace talvoren
