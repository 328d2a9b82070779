/*
 * Turns a profile file's content into lines and reads what a line means. Content is walked in
 * units of the encoding, one byte or two little-endian bytes, so breaks are found only on unit
 * boundaries. Each line's bytes are converted to UTF-8 for reading and back for storing, with GBK
 * conversions done piece by piece around zero bytes. lineMeaning and sameName work on the decoded
 * text with the profile functions' trimming and case rules.
 */
#include "settings/ini_lines.h"

#include <algorithm>
#include <cstdint>

#include "platform/text_encoding.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace talvoren::ini {
namespace {

constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';

std::size_t unitSize(IniEncoding encoding) {
  return encoding == IniEncoding::utf16le ? 2 : 1;
}

char16_t unitAt(std::string_view content, std::size_t at, std::size_t size) {
  const auto low = static_cast<unsigned char>(content[at]);
  if (size == 1) return low;
  // Low byte first: bytes 0D 00 make the unit 0x000D.
  return static_cast<char16_t>(low | static_cast<unsigned char>(content[at + 1]) << 8);
}

// The length of the line break at `at` (CR LF, CR or LF), 0 when there is none.
std::size_t breakLength(std::string_view content, std::size_t at, std::size_t size) {
  if (at + size > content.size()) return 0;
  const char16_t unit = unitAt(content, at, size);
  if (unit == kLineFeed) return size;
  if (unit != kCarriageReturn) return 0;
  // A CR followed by LF is one break of two units; a CR alone is a break of one.
  const bool crLf =
      at + 2 * size <= content.size() && unitAt(content, at + size, size) == kLineFeed;
  return crLf ? 2 * size : size;
}

std::u16string unitsOf(std::string_view utf16le) {
  std::u16string units(utf16le.size() / 2, u'\0');
  // An odd last byte is left out, so a line holding one does not read exactly.
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = unitAt(utf16le, 2 * i, 2);
  return units;
}

Bytes bytesOf(const std::wstring& units) {
  Bytes bytes;
  bytes.reserve(units.size() * 2);
  for (const wchar_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

// Each piece between zero bytes goes through the converter on its own: the converter stops at a
// zero, and a file may hold them anywhere.
template <typename ConvertPiece>
bool convertAroundZeros(std::string_view text, std::string& out, ConvertPiece convertPiece) {
  // Example: "a\0b" converts "a", adds the zero, then converts "b"; a trailing zero ends with an
  // empty piece converted.
  for (std::size_t start = 0;;) {
    const std::size_t zero = std::min(text.find('\0', start), text.size());
    if (!convertPiece(text.substr(start, zero - start), out)) return false;
    if (zero == text.size()) return true;
    out += '\0';
    start = zero + 1;
  }
}

bool gbkPieceToUtf8(std::string_view piece, std::string& out) {
  out += wideToMultiByte(multiByteToWide(Bytes(piece), kLocalCodePage), kUtf8CodePage);
  return true;
}

bool utf8PieceToGbkExactly(std::string_view piece, std::string& out) {
  const Bytes wide = multiByteToWide(Bytes(piece), kUtf8CodePage);
  const Bytes gbk = wideToMultiByte(wide, kLocalCodePage);
  // A character GBK lacks comes back differently after the round trip, so the piece fails rather
  // than store a replacement.
  if (multiByteToWide(gbk, kLocalCodePage) != wide) return false;
  out += gbk;
  return true;
}

bool isBlank(char c) {
  // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
  return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' ';
}

// Upper case for the letters of the scripts a user is likely to name things in (Latin-1,
// Greek, Cyrillic, full-width Latin), as the profile functions compare names without case.
char16_t upperCase(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
      (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F) ||
      (c >= 0xFF41 && c <= 0xFF5A)) {
    // Example: 0x61 becomes 0x41 and 0x430 becomes 0x410; 0xF7 and 0x3C2 are left out of their
    // ranges and keep their values.
    return static_cast<char16_t>(c - 0x20);
  }
  // Example: 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

}  // namespace

std::vector<IniLine> splitLines(std::string_view content, IniEncoding encoding) {
  const std::size_t size = unitSize(encoding);
  std::vector<IniLine> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t length = breakLength(content, at, size);
    if (length == 0) {
      // UTF-16 is stepped two bytes at a time, so bytes 0D 0A, which form the unit 0x0A0D, are not
      // a break.
      at += size;
      continue;
    }
    lines.push_back(
        {Bytes(content.substr(start, at - start)), Bytes(content.substr(at, length)), {}});
    at += length;
    start = at;
  }
  // Content ending with a break adds no empty line, and empty content gives no lines at all.
  if (start < content.size()) lines.push_back({Bytes(content.substr(start)), {}, {}});
  return lines;
}

std::string decodeLine(std::string_view stored, IniEncoding encoding) {
  if (encoding == IniEncoding::utf8) return wellFormedUtf8(stored);
  if (encoding == IniEncoding::utf16le) {
    const std::u16string units = unitsOf(stored);
    return toUtf8(std::wstring(units.begin(), units.end()));
  }
  std::string text;
  convertAroundZeros(stored, text, gbkPieceToUtf8);
  return text;
}

std::optional<Bytes> encodeLine(std::string_view text, IniEncoding encoding) {
  if (encoding == IniEncoding::utf8) return Bytes(text);
  if (encoding == IniEncoding::utf16le) return bytesOf(toUtf16(text));
  Bytes gbk;
  if (!convertAroundZeros(text, gbk, utf8PieceToGbkExactly)) return std::nullopt;
  return gbk;
}

bool isUtf8BeyondAscii(std::string_view bytes) {
  const bool beyondAscii = std::any_of(
      bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  // All-ASCII text gives false though it is well-formed UTF-8.
  return beyondAscii && wellFormedUtf8(bytes) == bytes;
}

bool readsExactly(std::string_view stored, IniEncoding encoding) {
  const bool roundTrips = encodeLine(decodeLine(stored, encoding), encoding) == Bytes(stored);
  // In GBK, bytes that also read as UTF-8 beyond ASCII count as uncertain even when they
  // round-trip.
  return roundTrips && (encoding != IniEncoding::codePage936 || !isUtf8BeyondAscii(stored));
}

Bytes lineBreak(IniEncoding encoding) {
  return encoding == IniEncoding::utf16le ? Bytes("\r\0\n\0", 4) : Bytes("\r\n");
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view untilZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

LineMeaning lineMeaning(std::string_view text) {
  const std::string_view line = trimBlanks(text);
  if (line.empty() || line.front() == ';') return {};
  // The last "]" closes the name, so "[a]b]" names "a]b"; a "[" with no "]" falls through and
  // reads as a key line.
  const std::size_t close = line.rfind(']');
  if (line.front() == '[' && close != std::string_view::npos) {
    return {LineMeaning::Kind::section, untilZero(trimBlanks(line.substr(1, close - 1))), {}};
  }
  const std::size_t equals = line.find('=');
  LineMeaning meaning{LineMeaning::Kind::key, untilZero(trimBlanks(line.substr(0, equals))), {}};
  // The value keeps any zero; value() cuts it later.
  if (equals != std::string_view::npos) meaning.value = trimBlanks(line.substr(equals + 1));
  return meaning;
}

bool sameName(std::string_view a, std::string_view b) {
  const std::wstring left = toUtf16(untilZero(trimBlanks(a)));
  const std::wstring right = toUtf16(untilZero(trimBlanks(b)));
  // Lengths in UTF-16 units are compared first, then each unit after upperCase, so "Abc" and "aBC"
  // match while other characters must be equal.
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (upperCase(static_cast<char16_t>(left[i])) != upperCase(static_cast<char16_t>(right[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace talvoren::ini
