/*
 * Turns a draft's start and duration values into whole microseconds and a "start --> end" text.
 */
#include "drafts/time_range.h"

#include <algorithm>
#include <cmath>

#include "drafts/timestamp.h"

namespace talvoren {

int64_t wholeMicroseconds(double value) {
  if (!std::isfinite(value) || value <= 0) return 0;
  if (value >= static_cast<double>(kLatestMicroseconds)) return kLatestMicroseconds;
  return static_cast<int64_t>(value);  // cuts toward zero
}

std::string timeRangeText(double start, double duration) {
  const int64_t from = wholeMicroseconds(start);
  // Each part is at most kLatestMicroseconds, so their sum cannot overflow int64 before min caps
  // it; for example, start 1.5e6 and duration 2.4e6 give 1500000 and 3900000.
  const int64_t to = std::min(from + wholeMicroseconds(duration), kLatestMicroseconds);
  std::string text;
  text.reserve(sizeof "00:00:00,000 --> 00:00:00,000");
  appendMicrosecondsText(text, from);
  text += " --> ";
  appendMicrosecondsText(text, to);
  return text;
}

}  // namespace talvoren
