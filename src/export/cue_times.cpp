#include "export/cue_times.h"

#include <algorithm>
#include <charconv>

namespace talvoren {
namespace {

// `value` (not negative) in at least `width` digits.
void appendDigits(std::string& out, int64_t value, int width) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(width - (end - digits), 0)), '0');
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// h:mm:ss and the fraction in `fractionDigits` (3: milliseconds, 2: centiseconds), the hours in
// at least `hourDigits` digits, or none at all with the minutes unbounded.
void appendClock(std::string& out, int64_t microseconds, int hourDigits, int fractionDigits) {
  const int64_t us = std::max<int64_t>(microseconds, 0);
  const int64_t seconds = us / 1000000;
  if (hourDigits > 0) {
    appendDigits(out, seconds / 3600, hourDigits);
    out += ':';
    appendDigits(out, seconds / 60 % 60, 2);
  } else {
    appendDigits(out, seconds / 60, 2);
  }
  out += ':';
  appendDigits(out, seconds % 60, 2);
  out += '.';
  appendDigits(out, us % 1000000 / (fractionDigits == 3 ? 1000 : 10000), fractionDigits);
}

}  // namespace

int64_t centiseconds(int64_t microseconds) {
  return std::max<int64_t>(microseconds, 0) / 10000;
}

void appendWebVttTime(std::string& out, int64_t microseconds) {
  appendClock(out, microseconds, 2, 3);
}

void appendAssTime(std::string& out, int64_t microseconds) {
  appendClock(out, microseconds, 1, 2);
}

void appendLrcTime(std::string& out, int64_t microseconds) {
  appendClock(out, microseconds, 0, 2);
}

}  // namespace talvoren
