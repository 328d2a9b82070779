#include "drafts/timestamp.h"

#include <algorithm>

#include "platform/number_text.h"

namespace talvoren {
namespace {

std::string twoDigits(int32_t value) {
  std::string text(value < 10 ? 1 : 0, '0');
  return text += integerToText(value);
}

std::string clockText(int32_t seconds, std::string_view milliseconds) {
  return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" +
         twoDigits(seconds % 3600 % 60) + "," + std::string(milliseconds);
}

}  // namespace

std::string formatTimestamp(std::string_view microseconds) {
  std::string digits(microseconds);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  const std::string milliseconds = digits.substr(digits.size() - 6, 3);
  const int32_t seconds = textToInteger(std::string_view(digits).substr(0, digits.size() - 6));
  return clockText(seconds, milliseconds);
}

std::string formatMicroseconds(int64_t microseconds) {
  const int64_t clamped = std::clamp<int64_t>(microseconds, 0, kLatestMicroseconds);
  const std::string milliseconds = integerToText(1000 + clamped % 1000000 / 1000).substr(1);
  return clockText(static_cast<int32_t>(clamped / 1000000), milliseconds);
}

}  // namespace talvoren
