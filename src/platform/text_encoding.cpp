/*
 * Builds the code page conversions on the per-system converters. Every input is cut at its first
 * zero byte or zero unit, and UTF-16 travels as little-endian byte pairs. The local-text helpers
 * chain these conversions, and the UTF-8 check scans 32 or eight bytes at a time while the text
 * stays ASCII.
 */
#include "platform/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/utf8.h"
#include "platform/text_encoding_system.h"

namespace talvoren {
namespace {

std::string_view untilZero(std::string_view bytes) {
  const void* zero = std::memchr(bytes.data(), 0, bytes.size());
  if (!zero) return bytes;
  return std::string_view(bytes.data(), static_cast<const char*>(zero) - bytes.data());
}

// Reads little-endian pairs up to a zero unit; an odd last byte is ignored.
std::u16string unitsUntilZero(const Bytes& wide) {
  std::u16string units;
  units.reserve(wide.size() / 2);
  for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(wide[i]) |
                                            static_cast<unsigned char>(wide[i + 1]) << 8);
    if (unit == 0) break;
    units += unit;
  }
  return units;
}

// Eight bytes at once: all below 0x80 and none zero. Drafts are mostly ASCII.
bool isAsciiWithoutZero(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  constexpr std::uint64_t kLow = 0x0101010101010101, kHigh = 0x8080808080808080;
  // A byte of 0x80 or more sets its high bit in word, and a zero byte turns into 0xFF after the
  // subtraction, where & ~word keeps that high bit; any high bit left set rejects all eight bytes.
  return ((word | ((word - kLow) & ~word)) & kHigh) == 0;
}

// The same for 32 bytes, in one test the compiler can keep in registers.
bool isAsciiWithoutZero32(const char* bytes) {
  std::uint64_t words[4];
  std::memcpy(words, bytes, sizeof words);
  constexpr std::uint64_t kLow = 0x0101010101010101, kHigh = 0x8080808080808080;
  std::uint64_t flagged = 0;
  // The flags of the four words are merged, so a single test decides.
  for (const std::uint64_t word : words) flagged |= word | ((word - kLow) & ~word);
  return (flagged & kHigh) == 0;
}

}  // namespace

Bytes multiByteToWide(const Bytes& bytes, unsigned codePage) {
  const std::string_view text = untilZero(bytes);
  // Empty input, and a failed conversion below, give empty bytes without even the closing zero
  // unit.
  if (text.empty()) return {};
  const std::u16string units = detail::systemToWide(text, codePage);
  if (units.empty()) return {};
  Bytes wide;
  wide.reserve(units.size() * 2 + 2);
  for (char16_t unit : units) {
    wide += static_cast<char>(unit & 0xFF);
    wide += static_cast<char>(unit >> 8);
  }
  wide.append(2, '\0');
  return wide;
}

Bytes wideToMultiByte(const Bytes& wide, unsigned codePage) {
  const std::u16string units = unitsUntilZero(wide);
  if (units.empty()) return {};
  Bytes bytes = detail::systemFromWide(units, codePage);
  return Bytes(untilZero(bytes));
}

std::string wideToCodePageText(const Bytes& wide, unsigned codePage, bool useGivenCodePage) {
  return wideToMultiByte(wide, useGivenCodePage ? codePage : detail::systemAnsiCodePage());
}

std::string wideToLocalText(const Bytes& wide) {
  return wideToCodePageText(wide, kLocalCodePage, true);
}

std::string utf8ToLocalText(const Bytes& utf8) {
  // UTF-8 reaches the local code page by way of UTF-16, so malformed bytes are already replaced
  // before the local conversion.
  return wideToLocalText(multiByteToWide(utf8, kUtf8CodePage));
}

std::string utf8TextUntilZero(std::string_view utf8) {
  return wellFormedUtf8(untilZero(utf8));
}

std::string utf8TextUntilZero(std::string_view utf8, std::size_t& replacedBytes) {
  return wellFormedUtf8(untilZero(utf8), replacedBytes);
}

bool isUtf8Text(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    // Whole 32-byte and then 8-byte ASCII blocks are skipped; a block that fails falls through to
    // the narrower test and finally to one byte at a time.
    if (utf8.size() - at >= 32 && isAsciiWithoutZero32(utf8.data() + at)) {
      at += 32;
      continue;
    }
    if (utf8.size() - at >= 8 && isAsciiWithoutZero(utf8.data() + at)) {
      at += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(utf8[at]);
    // A zero byte would cut the text short, so the text would not come back unchanged.
    if (byte == 0) return false;
    if (byte < 0x80) {
      ++at;
      continue;
    }
    std::size_t skip = 0;
    // Any malformed sequence would be replaced, so one is enough to answer false; skip is not used
    // here.
    const std::size_t length = utf8SequenceLength(utf8, at, skip);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace talvoren
