/*
 * Guesses why bytes that failed to load as JSON failed: empty or zero-filled, UTF-16, another
 * encoding, or encrypted. Each test stands alone; looksEncrypted samples the first 4096 bytes,
 * looksUtf16 the first 64 byte pairs, and mostlyNotUtf8 walks every byte.
 */
#include "drafts/encryption_guess.h"

#include <algorithm>

#include "platform/utf8.h"

namespace talvoren {
namespace {

constexpr std::size_t kSampleSize = 4096;
constexpr std::size_t kShortestBase64 = 64;

bool isBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isBase64(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/' || c == '=' || c == '-' || c == '_';
}

// Control bytes and bytes that cannot stand where they stand in UTF-8. Only lead and
// continuation patterns are checked: enough to tell text from noise.
std::size_t nonTextBytes(std::string_view sample) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < sample.size(); ++at) {
    const auto c = static_cast<unsigned char>(sample[at]);
    // Below 0x20 only tab, CR and LF are text; above it only DEL is a control byte.
    if (c < 0x20 ? !isBlank(c) : c == 0x7F) {
      ++count;
    } else if (c >= 0x80) {
      // How many continuation bytes the lead promises; 0x80–0xC1 and anything above 0xF4 can lead
      // nothing and count at once.
      const std::size_t more = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
      if (c > 0xF4 || (c < 0xC2)) {
        ++count;
        continue;
      }
      std::size_t i = 1;
      while (i <= more && at + i < sample.size() &&
             (static_cast<unsigned char>(sample[at + i]) & 0xC0) == 0x80) {
        ++i;
      }
      // E.g. "\xE4\xBD" then 'a': two continuations are promised but i stops at 2, so it counts
      // once, and the walk resumes at 'a', judged on its own.
      if (i <= more && at + i < sample.size()) ++count;  // a cut sequence at the end is fine
      at += i - 1;
    }
  }
  return count;
}

constexpr std::size_t kUtf16SamplePairs = 64;

bool isAscii(unsigned char c) {
  return (c >= 0x20 && c < 0x7F) || isBlank(c);
}

}  // namespace

bool isEmptyOrZeros(std::string_view bytes) {
  return bytes.find_first_not_of('\0') == std::string_view::npos;
}

bool looksUtf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  const std::size_t pairs = std::min(bytes.size() / 2, kUtf16SamplePairs);
  std::size_t halfZero = 0;
  for (std::size_t k = 0; k < pairs; ++k) {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    if ((a == 0 && isAscii(b)) || (b == 0 && isAscii(a))) ++halfZero;
  }
  // Nine tenths at least, so 10 pairs need 9 matches; without a mark, fewer than two pairs never
  // pass.
  return pairs >= 2 && halfZero * 10 >= pairs * 9;
}

bool mostlyNotUtf8(std::string_view bytes) {
  constexpr std::size_t kFewBroken = 3;
  std::size_t wellFormed = 0, broken = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t skip = 0;
    const std::size_t length = utf8SequenceLength(bytes, at, skip);
    // A zero length counts one broken sequence and moves on by `skip`; ASCII bytes above are in
    // neither tally.
    ++(length > 0 ? wellFormed : broken);
    at += length > 0 ? length : skip;
  }
  // E.g. 5 broken against 2 well-formed is another encoding; 3 broken against none is not.
  return broken > wellFormed && broken > kFewBroken;
}

bool looksEncrypted(std::string_view bytes) {
  std::string_view sample = bytes.substr(0, kSampleSize);
  if (sample.starts_with(kUtf8ByteOrderMark)) sample.remove_prefix(kUtf8ByteOrderMark.size());
  const auto first = std::find_if_not(
      sample.begin(), sample.end(), [](char c) { return isBlank(static_cast<unsigned char>(c)); });
  // Blank or JSON-shaped text is broken JSON, never encryption.
  if (first == sample.end() || *first == '{' || *first == '[') return false;
  sample = sample.substr(first - sample.begin());
  if (nonTextBytes(sample) * 10 >= sample.size()) return true;  // a tenth or more is noise
  const auto base64 = std::count_if(sample.begin(), sample.end(),
                                    [](char c) { return isBase64(static_cast<unsigned char>(c)); });
  const auto blanks = std::count_if(sample.begin(), sample.end(),
                                    [](char c) { return isBlank(static_cast<unsigned char>(c)); });
  // Blanks are left out so line breaks do not spoil the share: of 100 other characters, 98 must be
  // base64.
  const std::size_t letters = sample.size() - blanks;
  return letters >= kShortestBase64 && static_cast<std::size_t>(base64) * 100 >= letters * 98;
}

}  // namespace talvoren
