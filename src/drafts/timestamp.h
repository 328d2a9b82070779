#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvoren {

// A count of microseconds, as decimal text, written HH:MM:SS,mmm. Below a millisecond is cut
// off, never rounded; hours take as many digits as they need. The whole seconds are read as atoi
// reads them, so text that is not digits still gives a timestamp of this shape.
std::string formatTimestamp(std::string_view microseconds);

// The latest time a timestamp can show: the whole seconds are a signed 32-bit count.
inline constexpr int64_t kLatestMicroseconds = INT64_C(2147483647) * 1000000 + 999999;

// The same from a count of microseconds, taken as 0 below 0 and as the latest time above it.
// For every count from 0 to the latest, written in digits, both give the same timestamp.
std::string formatMicroseconds(int64_t microseconds);
// The same, added to the end of `text`.
void appendMicrosecondsText(std::string& text, int64_t microseconds);

}  // namespace talvoren
