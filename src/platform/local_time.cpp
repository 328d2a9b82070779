/*
 * Splits a moment into local calendar fields with the platform's reentrant local-time call, and
 * adds the millisecond for the current moment.
 */
#include "platform/local_time.h"

#include <chrono>
#include <ctime>

namespace talvoren {

LocalDateTime localDateTimeAt(int64_t unixSeconds) {
  const auto seconds = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &seconds);
#else
  localtime_r(&seconds, &parts);
#endif
  LocalDateTime local;
  // tm counts years from 1900 and months from 0, so both are shifted to calendar values; if the
  // call fails, parts stay zero and give year 1900, month 1, day 0.
  local.year = parts.tm_year + 1900;
  local.month = parts.tm_mon + 1;
  local.day = parts.tm_mday;
  local.hour = parts.tm_hour;
  local.minute = parts.tm_min;
  local.second = parts.tm_sec;
  return local;
}

LocalDateTime currentLocalDateTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  LocalDateTime local = localDateTimeAt(seconds);
  // to_time_t may round or truncate, so this remainder can be negative; then the millisecond is 0.
  const auto sinceSecond = now - system_clock::from_time_t(seconds);
  const auto millis = duration_cast<milliseconds>(sinceSecond).count();
  local.millisecond = millis > 0 ? static_cast<int>(millis % 1000) : 0;
  return local;
}

}  // namespace talvoren
