#include "json/json_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#define TALVOREN_SSE2 1
#include <emmintrin.h>
#else
#define TALVOREN_SSE2 0
#endif

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TALVOREN_LITTLE_ENDIAN 1
#else
#define TALVOREN_LITTLE_ENDIAN 0
#endif

namespace talvoren {
namespace {

// The bytes that end a plain run of a string: a quote, a backslash, or a control character (which
// the grammar refuses inside strings). Each mask below has a bit for every such byte of a block, the
// lowest for the first byte, so that its lowest set bit tells where the run ends.

#if TALVOREN_LITTLE_ENDIAN
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t zeroBytes(uint64_t word) {
  return (word - kOnes) & ~word & kHighBits;
}

// Eight bytes at once in a machine word. A borrow can only mark bytes above a real match, so the
// lowest mark is always right.
uint64_t runEndsIn8(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  const uint64_t controls = (word - kOnes * 0x20) & ~word & kHighBits;
  return zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) | controls;
}
#endif

#if TALVOREN_SSE2
unsigned runEndsIn16(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i quotes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
  const __m128i backslashes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
  // Unsigned: a byte is a control character when it is its own minimum with 0x1F.
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quotes, backslashes), controls)));
}
#endif

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readHex4(const char*& p, const char* end, uint32_t& code) {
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

void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The escape after a backslash at `p`, decoded into `out` as the parser decodes it: a \u pair of
// surrogates is one character, a lone surrogate U+FFFD.
bool decodeEscape(const char*& p, const char* end, std::string& out) {
  if (end - p < 2) return false;
  const char kind = p[1];
  p += 2;
  switch (kind) {
    case '"':
      out += '"';
      return true;
    case '\\':
      out += '\\';
      return true;
    case '/':
      out += '/';
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  uint32_t code;
  if (!readHex4(p, end, code)) return false;
  if (code >= 0xD800 && code <= 0xDBFF) {
    const char* low = p;
    uint32_t second;
    if (end - low >= 2 && low[0] == '\\' && low[1] == 'u' &&
        (low += 2, readHex4(low, end, second)) && second >= 0xDC00 && second <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
      p = low;
    } else {
      code = 0xFFFD;  // a lone high surrogate; what follows is read on its own
    }
  } else if (code >= 0xDC00 && code <= 0xDFFF) {
    code = 0xFFFD;
  }
  appendUtf8(out, code);
  return true;
}

// Steps over the plain bytes of a string, a block at a time where it can.
const char* plainRunEnd(const char* p, const char* end) {
#if TALVOREN_SSE2
  for (; end - p >= 16; p += 16) {
    if (const unsigned ends = runEndsIn16(p)) return p + __builtin_ctz(ends);
  }
#endif
#if TALVOREN_LITTLE_ENDIAN
  for (; end - p >= 8; p += 8) {
    if (const uint64_t ends = runEndsIn8(p)) return p + __builtin_ctzll(ends) / 8;
  }
#endif
  while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) ++p;
  return p;
}

}  // namespace

JsonScanner::JsonScanner(std::string_view text)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
  // A leading U+FEFF counts as white space, as in the parser.
  if (text.size() >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
  skipBlanks();
}

JsonScanner::JsonScanner(std::string_view text, std::size_t from, int depth)
    : begin_(text.data()),
      p_(text.data() + std::min(from, text.size())),
      end_(text.data() + text.size()),
      depth_(depth) {}

bool JsonScanner::finish() {
  skipBlanks();
  return !failed_ && p_ == end_;
}

bool JsonScanner::enter() {
  return ++depth_ <= kMaxDepth;
}

JsonScanner::Kind JsonScanner::peek() {
  if (failed_ || p_ == end_) return Kind::none;
  switch (*p_) {
    case '{':
      return Kind::object;
    case '[':
      return Kind::array;
    case '"':
      return Kind::string;
    case 't':
    case 'f':
    case 'n':
      return Kind::literal;
    default:
      return *p_ == '-' || isDigit(*p_) ? Kind::number : Kind::none;
  }
}

bool JsonScanner::readNull() {
  if (end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) {
    p_ += 4;
    return true;
  }
  return false;
}

bool JsonScanner::skipValue() {
  const Kind kind = peek();
  return kind == Kind::object || kind == Kind::array ? skipContainer() : skipScalar();
}

bool JsonScanner::skipString() {
  if (!consume('"')) return fail();
  for (;;) {
    p_ = plainRunEnd(p_, end_);
    if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return fail();
    if (*p_ == '"') {
      ++p_;
      return true;
    }
    std::string ignored;  // escapes are rare in what is skipped: decoding them checks them
    if (!decodeEscape(p_, end_, ignored)) return fail();
  }
}

bool JsonScanner::readString(std::string& out) {
  if (!consume('"')) return fail();
  const char* run = p_;
  p_ = plainRunEnd(p_, end_);
  if (p_ < end_ && *p_ == '"') {  // no escape: the bytes as they stand
    out.assign(run, p_);
    ++p_;
    return true;
  }
  // Decoded in the scanner's own buffer first, so that `out` is allocated once, at its size.
  escaped_.assign(run, p_);
  for (;;) {
    if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return fail();
    if (*p_ == '"') {
      ++p_;
      out.assign(escaped_);
      return true;
    }
    if (!decodeEscape(p_, end_, escaped_)) return fail();
    run = p_;
    p_ = plainRunEnd(p_, end_);
    escaped_.append(run, p_);
  }
}

bool JsonScanner::readName(std::string_view& name, std::string& decoded) {
  const char* start = p_;
  if (!consume('"')) return false;
  const char* close = plainRunEnd(p_, end_);
  if (close < end_ && *close == '"') {
    name = std::string_view(p_, static_cast<std::size_t>(close - p_));
    p_ = close + 1;
    return true;
  }
  p_ = start;
  if (!readString(decoded)) return false;
  name = decoded;
  return true;
}

bool JsonScanner::skipNumber(const char*& start) {
  start = p_;
  consume('-');
  if (consume('0')) {
    // a leading zero stands alone
  } else if (p_ < end_ && isDigit(*p_)) {
    while (p_ < end_ && isDigit(*p_)) ++p_;
  } else {
    return fail();
  }
  if (consume('.')) {
    if (!(p_ < end_ && isDigit(*p_))) return fail();
    while (p_ < end_ && isDigit(*p_)) ++p_;
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (!consume('+')) consume('-');
    if (!(p_ < end_ && isDigit(*p_))) return fail();
    while (p_ < end_ && isDigit(*p_)) ++p_;
  }
  return true;
}

bool JsonScanner::readNumber(double& out) {
  const char* start;
  if (!skipNumber(start)) return false;
  const auto [stop, error] = std::from_chars(start, p_, out);
  // Out of range: left to the parser, whose rule for it is its own.
  if (error != std::errc() || stop != p_) return fail();
  return true;
}

bool JsonScanner::skipLiteral() {
  for (const std::string_view literal : {"true", "false", "null"}) {
    if (static_cast<std::size_t>(end_ - p_) >= literal.size() &&
        std::memcmp(p_, literal.data(), literal.size()) == 0) {
      p_ += literal.size();
      return true;
    }
  }
  return fail();
}

// A container and all it holds, checked as it goes: one loop over its tokens, with the closing
// bracket of each open container kept by depth, rather than a call per value.
bool JsonScanner::skipContainer() {
  const int outer = depth_;
  for (;;) {
    // On a value.
    const Kind kind = peek();
    if (kind == Kind::object || kind == Kind::array) {
      ++p_;
      if (!enter()) return fail();
      const char closer = kind == Kind::object ? '}' : ']';
      closers_[depth_] = closer;
      skipBlanks();
      if (!consume(closer)) {
        if (kind == Kind::object && !skipMemberName()) return fail();
        continue;
      }
      leave();
    } else if (!skipScalar()) {
      return fail();
    }
    // After a value: on to the next one, closing what ends on the way.
    for (;;) {
      if (depth_ == outer) return true;
      skipBlanks();
      if (consume(',')) {
        skipBlanks();
        if (closers_[depth_] == '}' && !skipMemberName()) return fail();
        break;
      }
      if (!consume(closers_[depth_])) return fail();
      leave();
    }
  }
}

bool JsonScanner::skipMemberName() {
  if (!skipString()) return false;
  skipBlanks();
  if (!consume(':')) return false;
  skipBlanks();
  return true;
}

bool JsonScanner::skipScalar() {
  switch (peek()) {
    case Kind::string:
      return skipString();
    case Kind::number: {
      const char* start;
      return skipNumber(start);
    }
    case Kind::literal:
      return skipLiteral();
    default:
      return fail();
  }
}

}  // namespace talvoren
