#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/utf8.h"

// The steps are small and taken millions of times a draft: they are kept inline.
#if defined(__GNUC__)
#define TALVOREN_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define TALVOREN_ALWAYS_INLINE inline
#endif

// The JSON grammar (RFC 8259), one token at a time, for both readers of a JSON text: the scanner
// (json_scanner.h), which reads a few values and checks the rest, and the parser (json_parser.h),
// which builds the tree. Both take every token through these steps, so that what one accepts the
// other accepts, and reads the same.
//
// The rules of a whole text, which both readers follow:
// - A text is one value of any kind, a top-level null, true, number or string included, with
//   blanks (space, tab, CR, LF) around it. A leading U+FEFF counts as a blank, as a script engine
//   skips it.
// - Nothing but blanks may follow the value. A NUL byte is no blank: anywhere in a text, inside a
//   string or after the value, it is refused (kNulByteFault says why), never taken for the text's
//   end. A caller whose bytes end at their first zero, as a zero-terminated text does, cuts them
//   there itself.
// - Containers nest at most kMaxDepth deep, so that any walk over a tree may recurse.
// What a text whose value is null means to its reader (the document holds no value) is the
// reader's rule, not the grammar's.
namespace talvoren::json_grammar {

inline constexpr int kMaxDepth = 1000;

// Why a token is refused, as the parser says it.
enum class Fault : uint8_t {
  none,
  numberDigits,
  fractionDigits,
  exponentDigits,
  escapeEnds,
  unknownEscape,
  escapeHexDigits,
  unknownWord,
};

inline std::string_view faultText(Fault fault) {
  switch (fault) {
    case Fault::none:
      return {};
    case Fault::numberDigits:
      return "a number needs digits";
    case Fault::fractionDigits:
      return "a decimal point needs digits after it";
    case Fault::exponentDigits:
      return "an exponent needs digits";
    case Fault::escapeEnds:
      return "the text ends inside an escape";
    case Fault::unknownEscape:
      return "unknown escape in a string";
    case Fault::escapeHexDigits:
      return "\\u needs four hexadecimal digits";
    case Fault::unknownWord:
      return "unknown word where a value should be";
  }
  return {};
}

// Said of a text refused at a NUL byte, wherever it stands: a reader that cut its text at the
// first zero would read another text than the one given.
inline constexpr std::string_view kNulByteFault = "a NUL byte cannot stand in a JSON text";

TALVOREN_ALWAYS_INLINE bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

TALVOREN_ALWAYS_INLINE bool isBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Drafts are written without blanks between tokens: one look usually settles it.
TALVOREN_ALWAYS_INLINE const char* blanksEnd(const char* p, const char* end) {
  while (p < end && static_cast<unsigned char>(*p) <= ' ' && isBlank(*p)) ++p;
  return p;
}

// Where a text's value begins: past a leading U+FEFF and the blanks.
inline const char* valueStart(const char* p, const char* end) {
  if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
  return blanksEnd(p, end);
}

// Whether only blanks stand from `p` to the end of the text, as they must after its value.
inline bool onlyBlanksLeft(const char* p, const char* end) {
  return blanksEnd(p, end) == end;
}

inline int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline bool readHex4(const char*& p, const char* end, uint32_t& code) {
  if (end - p < 4) return false;
  code = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = hexValue(p[i]);
    if (digit < 0) return false;
    code = code << 4 | static_cast<uint32_t>(digit);
  }
  p += 4;
  return true;
}

// The character a one-letter escape stands for, or 0 for a letter that is no escape.
TALVOREN_ALWAYS_INLINE char escapedCharacter(char letter) {
  switch (letter) {
    case '"':
    case '\\':
    case '/':
      return letter;
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return 0;
  }
}

// The escape at `p`, a backslash, decoded into `out` (when given): a \u pair of surrogates is one
// character, a lone surrogate U+FFFD. At a fault `p` is left where the parser points: at the
// escape's letter, or past the \u.
inline Fault decodeEscape(const char*& p, const char* end, std::string* out) {
  if (end - p < 2) {
    p = end;
    return Fault::escapeEnds;
  }
  const char letter = p[1];
  if (letter != 'u') {
    const char character = escapedCharacter(letter);
    if (!character) {
      ++p;
      return Fault::unknownEscape;
    }
    if (out) *out += character;
    p += 2;
    return Fault::none;
  }
  const char* at = p + 2;
  uint32_t code;
  if (!readHex4(at, end, code)) {
    p += 2;
    return Fault::escapeHexDigits;
  }
  if (code >= 0xD800 && code <= 0xDBFF) {
    const char* low = at;
    uint32_t second;
    if (end - low >= 2 && low[0] == '\\' && low[1] == 'u' &&
        (low += 2, readHex4(low, end, second)) && second >= 0xDC00 && second <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
      at = low;
    } else {
      code = 0xFFFD;  // a lone high surrogate; what follows is read on its own
    }
  } else if (code >= 0xDC00 && code <= 0xDFFF) {
    code = 0xFFFD;
  }
  if (out) appendUtf8(*out, code);
  p = at;
  return Fault::none;
}

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The bytes that end a plain run of ASCII in a string: a quote, a backslash, a control character
// (which the grammar refuses inside strings, NUL included), or a byte of a multi-byte character.
// The mask has a bit for every such byte of eight, the lowest for the first byte, so that its
// lowest set bit tells where the run ends: a borrow can only mark bytes above a real match.
// (Sixteen bytes at a time with SSE2 were measured no faster.)
TALVOREN_ALWAYS_INLINE uint64_t runEndsIn8(const char* at) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  const auto zeroBytes = [](uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  const uint64_t controls = (word - kOnes * 0x20) & ~word & kHighBits;
  return zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) | controls |
         (word & kHighBits);
}
#endif

// Steps over the ASCII bytes of a string that need no look, eight at a time where it can.
TALVOREN_ALWAYS_INLINE const char* asciiRunEnd(const char* p, const char* end) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; end - p >= 8; p += 8) {
    if (const uint64_t ends = runEndsIn8(p)) return p + __builtin_ctzll(ends) / 8;
  }
#endif
  while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
         static_cast<unsigned char>(*p) < 0x80) {
    ++p;
  }
  return p;
}

TALVOREN_ALWAYS_INLINE const char* digitsEnd(const char* p, const char* end) {
  while (p < end && isDigit(*p)) ++p;
  return p;
}

// A number's token: a minus, an integer part without leading zeros, a fraction, an exponent. At a
// fault `p` is left at the byte that should have been a digit.
TALVOREN_ALWAYS_INLINE Fault stepOverNumber(const char*& p, const char* end) {
  const char* at = p;
  if (at < end && *at == '-') ++at;
  if (at < end && *at == '0') {
    ++at;  // a leading zero stands alone
  } else if (at < end && isDigit(*at)) {
    at = digitsEnd(at, end);
  } else {
    p = at;
    return Fault::numberDigits;
  }
  if (at < end && *at == '.') {
    ++at;
    if (!(at < end && isDigit(*at))) {
      p = at;
      return Fault::fractionDigits;
    }
    at = digitsEnd(at, end);
  }
  if (at < end && (*at == 'e' || *at == 'E')) {
    ++at;
    if (at < end && (*at == '+' || *at == '-')) ++at;
    if (!(at < end && isDigit(*at))) {
      p = at;
      return Fault::exponentDigits;
    }
    at = digitsEnd(at, end);
  }
  p = at;
  return Fault::none;
}

// The value of a number token from stepOverNumber: the double nearest to it, and out of range the
// infinity or the (sub)normal strtod gives, as a script reads it.
inline double numberValue(const char* start, const char* stop) {
  // Integers of up to 15 digits convert without rounding: most numbers of a draft are such.
  const bool negative = *start == '-';
  const char* digits = start + negative;
  if (stop - digits <= 15) {
    uint64_t integer = 0;
    const char* at = digits;
    for (; at < stop && isDigit(*at); ++at)
      integer = integer * 10 + static_cast<uint64_t>(*at - '0');
    if (at == stop) {
      const double number = static_cast<double>(integer);
      return negative ? -number : number;
    }
  }
  double number = 0;
  const auto [converted, error] = std::from_chars(start, stop, number);
  if (error != std::errc() || converted != stop) {
    const std::string copy(start, stop);
    number = std::strtod(copy.c_str(), nullptr);
  }
  return number;
}

enum class Literal : uint8_t { trueWord, falseWord, nullWord };

// true, false or null, told by its first letter.
TALVOREN_ALWAYS_INLINE Fault stepOverLiteral(const char*& p, const char* end, Literal& literal) {
  std::string_view word;
  switch (p < end ? *p : 0) {
    case 't':
      word = "true";
      literal = Literal::trueWord;
      break;
    case 'f':
      word = "false";
      literal = Literal::falseWord;
      break;
    case 'n':
      word = "null";
      literal = Literal::nullWord;
      break;
    default:
      return Fault::unknownWord;
  }
  if (static_cast<std::size_t>(end - p) < word.size() ||
      std::memcmp(p, word.data(), word.size()) != 0) {
    return Fault::unknownWord;
  }
  p += word.size();
  return Fault::none;
}

}  // namespace talvoren::json_grammar
