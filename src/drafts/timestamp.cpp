#include "drafts/timestamp.h"

#include <algorithm>
#include <charconv>

#include "platform/number_text.h"

namespace talvoren {
namespace {

// At least two digits of `value`, which is not negative, written at `out`; gives their end.
char* writeTwoOrMoreDigits(char* out, int32_t value) {
  if (value < 10) *out++ = '0';
  return std::to_chars(out, out + 10, value).ptr;
}

// Written into a buffer and appended once: a draft has a time range for every subtitle.
void appendClockText(std::string& text, int32_t seconds, std::string_view milliseconds) {
  char clock[32];  // hours of up to ten digits, then ":MM:SS,"
  char* at = writeTwoOrMoreDigits(clock, seconds / 3600);
  *at++ = ':';
  at = writeTwoOrMoreDigits(at, seconds % 3600 / 60);
  *at++ = ':';
  at = writeTwoOrMoreDigits(at, seconds % 60);
  *at++ = ',';
  text.append(clock, at);
  text += milliseconds;
}

}  // namespace

std::string formatTimestamp(std::string_view microseconds) {
  std::string digits(microseconds);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  const std::string milliseconds = digits.substr(digits.size() - 6, 3);
  const int32_t seconds = textToInteger(std::string_view(digits).substr(0, digits.size() - 6));
  std::string text;
  appendClockText(text, seconds, milliseconds);
  return text;
}

void appendMicrosecondsText(std::string& text, int64_t microseconds) {
  const int64_t clamped = std::clamp<int64_t>(microseconds, 0, kLatestMicroseconds);
  const auto thousandths = static_cast<int32_t>(clamped % 1000000 / 1000);
  const char milliseconds[] = {static_cast<char>('0' + thousandths / 100),
                               static_cast<char>('0' + thousandths / 10 % 10),
                               static_cast<char>('0' + thousandths % 10)};
  appendClockText(text, static_cast<int32_t>(clamped / 1000000),
                  std::string_view(milliseconds, sizeof milliseconds));
}

std::string formatMicroseconds(int64_t microseconds) {
  std::string text;
  appendMicrosecondsText(text, microseconds);
  return text;
}

}  // namespace talvoren
