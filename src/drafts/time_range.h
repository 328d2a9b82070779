#pragma once

#include <cstdint>
#include <string>

namespace talvoren {

// A start or duration as the draft holds it, in whole microseconds: a fraction is cut off, a
// negative or non-finite value counts as 0, and a value past the latest timestamp is that.
int64_t wholeMicroseconds(double value);

// "start --> end" for a segment's start and duration (microseconds), end = start + duration,
// each taken in whole microseconds first. Always two timestamps of the HH:MM:SS,mmm shape.
std::string timeRangeText(double start, double duration);

}  // namespace talvoren
