#include "json/json_scanner.h"

#include <algorithm>
#include <cstring>

#include "json/json_grammar.h"
#include "platform/utf8.h"

// TALVOREN_PORTABLE builds the paths of processors without SSE2 (arm64) on this one, for tests.
#if defined(__SSE2__) && !defined(TALVOREN_PORTABLE)
#define TALVOREN_SSE2 1
#include <emmintrin.h>
#else
#define TALVOREN_SSE2 0
#endif

namespace talvoren {
namespace {

using namespace json_grammar;

// Steps over the plain bytes of a string: up to its closing quote, an escape, a control character,
// or a byte that is not well-formed UTF-8. So every text the scanner reads through is UTF-8.
TALVOREN_ALWAYS_INLINE const char* plainRunEnd(const char* p, const char* end) {
  for (;;) {
    p = asciiRunEnd(p, end);
    if (p == end || static_cast<unsigned char>(*p) < 0x80) return p;
    std::size_t skip = 0;
    const std::size_t length =
        utf8SequenceLength(std::string_view(p, static_cast<std::size_t>(end - p)), 0, skip);
    if (length == 0) return p;
    p += length;
  }
}

// The steps below each take the cursor over one token, checked against the grammar.

bool stepOverEscape(const char*& p, const char* end) {
  return decodeEscape(p, end, nullptr) == Fault::none;
}

#if TALVOREN_SSE2
// The escapes of a block of 16 bytes in a string, as masks with a bit for each byte.
struct BlockEscapes {
  unsigned escaped = 0;   // the characters escaped, but for backslashes
  unsigned escaping = 0;  // the backslashes that escape the byte after them
};

// From the block's backslashes. `carry` says whether the byte before the block escapes the first,
// and is set for the next block.
//
// Worked examples (bit k stands for byte k of the block, so the masks read right to left; hex):
//
//   block              carry in  backslashes  escaping  escaped  carry out
//   ab\"cdefghijklmn   0         0x0004       0x0004    0x0008   0   one backslash escapes '"'
//   \\"cdefghijklmno   0         0x0003       0x0001    0x0000   0   '\\' then a closing quote
//   a\\\bcdefghijklm   0         0x000E       0x000A    0x0010   0   '\\' then '\b'
//   abcdefghijklmn\\   0         0xC000       0x4000    0x0000   0   '\\' at the end
//   abcdefghijklmno\   0         0x8000       0x8000    0x0000   1   escapes the next block's first
//   "bcdefghijklmnop   1         0x0000       0x0000    0x0001   0   ... which is this quote
//   \"bcdefghijklmno   1         0x0001       0x0000    0x0000   0   an escaped '\', then the
//   closer
//
// The third, step by step: backslashes 0x000E is one run of three from byte 1, so runStarts is
// 0x0002, an odd place. Adding it to the odd-started runs gives oddSum 0x000E + 0x0002 = 0x0010:
// the run is cleared and bit 4, the byte past it, set. The even-started sum adds nothing
// (pastEvenStarted = 0x000E), so evenStartedRuns is 0 and oddStartedRuns the whole run 0x000E,
// whose odd places 0x000A are the escaping backslashes (bytes 1 and 3). The run is odd, so the
// byte past it stands at an even place: pastOddStarted 0x0010 & kEven gives escaped 0x0010.
BlockEscapes escapesIn16(unsigned backslashes, unsigned& carry) {
  constexpr unsigned kEven = 0x5555;
  constexpr unsigned kOdd = 0xAAAA;
  // In a run of backslashes, every other one escapes the next byte, from the run's first on: the
  // run's odd places when it starts at an odd place, its even ones otherwise. A run that goes on
  // from the block before counts from an odd place when that block escapes its first byte.
  const unsigned runStarts = backslashes & ~(backslashes << 1);
  const unsigned evenStarts = kEven ^ carry;
  // Adding its first bit to a run clears the run and sets the bit just past it.
  const unsigned pastEvenStarted = backslashes + (runStarts & evenStarts);
  const unsigned oddSum = backslashes + (runStarts & ~evenStarts);
  const unsigned pastOddStarted = (oddSum & 0xFFFF) | carry;
  const unsigned evenStartedRuns = backslashes & ~pastEvenStarted;
  const unsigned oddStartedRuns = backslashes & ~evenStartedRuns;
  carry = oddSum >> 16;  // a run reaches past the block with the last backslash escaping
  BlockEscapes escapes;
  // A run escapes the byte past it when it is odd: it starts and ends at places of unlike kind.
  escapes.escaped = ((pastEvenStarted & kOdd) | (pastOddStarted & kEven)) & ~backslashes & 0xFFFF;
  escapes.escaping = ((evenStartedRuns & kEven) | (oddStartedRuns & kOdd)) & 0xFFFF;
  return escapes;
}

// What stops a run of escaped quotes and backslashes in a block: the closing quote, a control
// character, a byte of a multi-byte character, or an escape of another kind. Gives the bytes of
// the block before the stop, all of them when there is none, and the block's escapes; a stop at
// an escaped character is looked at from its backslash, which may end the block before.
struct QuoteEscapeRun {
  int length = 16;
  bool stopped = false;
  BlockEscapes escapes;
};

QuoteEscapeRun quoteEscapeRunIn16(const char* at, unsigned& carry) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const unsigned quotes =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))));
  const unsigned backslashes =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  const unsigned closer = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(controls, bytes)));
  QuoteEscapeRun run;
  run.escapes = escapesIn16(backslashes, carry);
  const unsigned escaped = run.escapes.escaped;
  const unsigned stops = (quotes & ~escaped) | closer | (escaped & ~quotes);
  if (stops) {
    const int stop = __builtin_ctz(stops);
    run.length = stop - static_cast<int>(escaped >> stop & 1);
    run.stopped = true;
  }
  return run;
}

// From a backslash in a string, steps over the escaped quotes and backslashes of the rich-text
// contents, and the plain ASCII between them, a block at a time: up to the closing quote or the
// first byte that needs the closer look of the plain loop, never inside an escape.
const char* quoteEscapesEnd(const char* at, const char* end) {
  unsigned carry = 0;
  for (; end - at >= 16; at += 16) {
    const QuoteEscapeRun run = quoteEscapeRunIn16(at, carry);
    if (run.stopped) return at + run.length;
  }
  return at - carry;
}

// The same steps, decoding into `out` what they step over: the bytes but the escaping backslashes.
// Each block is written whole, and the bytes after each backslash dropped written again one place
// further back, from the text: so it needs a block more of the text after the block.
const char* decodeQuoteEscapes(const char* at, const char* end, std::string& out) {
  unsigned carry = 0;
  std::size_t written = out.size();
  const char* stop = nullptr;
  for (; end - at >= 32; at += 16) {
    const QuoteEscapeRun run = quoteEscapeRunIn16(at, carry);
    if (run.length > 0) {
      if (out.size() < written + 32) out.resize(2 * out.size() + 32);
      char* to = out.data() + written;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
      const unsigned taken = run.length == 16 ? 0xFFFFu : (1u << run.length) - 1;
      int dropped = 0;
      for (unsigned left = run.escapes.escaping & taken; left; left &= left - 1, ++dropped) {
        const int backslash = __builtin_ctz(left);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + backslash - dropped),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + backslash + 1)));
      }
      written += static_cast<std::size_t>(run.length - dropped);
    }
    if (run.stopped) {
      stop = at + run.length;
      break;
    }
  }
  out.resize(written);
  return stop ? stop : at - carry;
}
#endif

// The escape at `p`, a backslash, decoded into `out`, and the escaped quotes and backslashes that
// follow it: they are most of the escapes in a draft, for its rich-text contents are JSON texts
// written inside strings.
bool decodeEscapes(const char*& p, const char* end, std::string& out) {
#if TALVOREN_SSE2
  if (const char* past = decodeQuoteEscapes(p, end, out); past != p) {
    p = past;
    return true;
  }
#endif
  return decodeEscape(p, end, &out) == Fault::none;
}

TALVOREN_ALWAYS_INLINE bool stepOverString(const char*& p, const char* end) {
  const char* at = p + 1;  // past the opening quote
  for (;;) {
    at = plainRunEnd(at, end);
    if (at == end) return false;
    if (*at == '"') {
      p = at + 1;
      return true;
    }
    if (*at != '\\') return false;
#if TALVOREN_SSE2
    if (const char* past = quoteEscapesEnd(at, end); past != at) {
      at = past;
      continue;
    }
#endif
    if (!stepOverEscape(at, end)) return false;
  }
}

// A string, number or literal at `p` (not at the end).
TALVOREN_ALWAYS_INLINE bool stepOverScalar(const char*& p, const char* end) {
  switch (*p) {
    case '"':
      return stepOverString(p, end);
    case 't':
    case 'f':
    case 'n': {
      Literal literal;
      return stepOverLiteral(p, end, literal) == Fault::none;
    }
    default:
      return stepOverNumber(p, end) == Fault::none;
  }
}

// How many of the `length` bytes at `a` and at `b`, both in a text that ends at `end`, are the
// same before the first that differs.
TALVOREN_ALWAYS_INLINE std::size_t sameBytesCount(const char* a, const char* b, std::size_t length,
                                                  const char* end) {
#if TALVOREN_SSE2
  // Whole blocks where the text has room for them.
  if (static_cast<std::size_t>(end - std::max(a, b)) >= length + 15) {
    for (std::size_t at = 0; at < length; at += 16) {
      const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
      const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
      const unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(left, right)));
      if (equal != 0xFFFF) {
        return std::min(length, at + static_cast<std::size_t>(__builtin_ctz(~equal)));
      }
    }
    return length;
  }
#endif
  std::size_t same = 0;
  while (same < length && same < static_cast<std::size_t>(end - a) && a[same] == b[same]) ++same;
  return same;
}

// A member's name and its colon, and the blanks after them.
TALVOREN_ALWAYS_INLINE bool stepOverName(const char*& p, const char* end) {
  if (p == end || *p != '"' || !stepOverString(p, end)) return false;
  p = blanksEnd(p, end);
  if (p == end || *p != ':') return false;
  p = blanksEnd(p + 1, end);
  return true;
}

}  // namespace

JsonScanner::JsonScanner(std::string_view text)
    : p_(json_grammar::valueStart(text.data(), text.data() + text.size())),
      end_(text.data() + text.size()) {}

void JsonScanner::skipBlanks() {
  p_ = blanksEnd(p_, end_);
}

bool JsonScanner::finish() {
  return !failed_ && onlyBlanksLeft(p_, end_);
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
  if (p_ == end_ || *p_ != 'n') return false;
  Literal literal;
  return stepOverLiteral(p_, end_, literal) == Fault::none || fail();
}

bool JsonScanner::readBoolean(bool& out) {
  Literal literal;
  if (stepOverLiteral(p_, end_, literal) != Fault::none || literal == Literal::nullWord) {
    return fail();
  }
  out = literal == Literal::trueWord;
  return true;
}

bool JsonScanner::skipValue() {
  const Kind kind = peek();
  return kind == Kind::object || kind == Kind::array ? skipContainer() : skipScalar();
}

bool JsonScanner::readString(std::string& out) {
  if (!consume('"')) return fail();
  const char* run = p_;
  p_ = plainRunEnd(p_, end_);
  out.assign(run, p_);
  for (;;) {
    if (p_ == end_) return fail();
    if (*p_ == '"') {
      ++p_;
      return true;
    }
    if (*p_ != '\\') return fail();
    if (!decodeEscapes(p_, end_, out)) return fail();
    run = p_;
    p_ = plainRunEnd(p_, end_);
    out.append(run, p_);
  }
}

bool JsonScanner::skipNumber(const char*& start) {
  start = p_;
  if (stepOverNumber(p_, end_) != Fault::none) return fail();
  return true;
}

bool JsonScanner::readNumber(double& out) {
  const char* start;
  if (!skipNumber(start)) return false;
  out = numberValue(start, p_);
  return true;
}

TALVOREN_ALWAYS_INLINE std::size_t JsonScanner::passAlikeMembers(SiblingMembers& siblings,
                                                                 std::size_t k, const char*& p) {
  const std::vector<SiblingMembers::Member>& previous = siblings.previous_;
  // A wanted member is read whatever its bytes: the reader wants each object's own.
  if (k >= previous.size() || previous[k].wanted) return 0;
  const std::size_t last = previous[k].lastOfUnwantedRun;
  const char* const from = previous[k].start;
  const auto endOf = [&](std::size_t i) {
    return static_cast<std::size_t>(previous[i].start + previous[i].length - from);
  };
  // The byte after each member is compared with it: the same bytes may begin a longer value (1 and
  // 12), and a member is the same only where it ends as it did.
  const std::size_t same = sameBytesCount(p, from, endOf(last) + 1, end_);
  std::size_t passed = 0;
  for (std::size_t i = k; i <= last && endOf(i) < same; ++i, ++passed) {
    siblings.current_.push_back({p + (previous[i].start - from), previous[i].length, false, 0});
  }
  if (passed) p += endOf(k + passed - 1);
  return passed;
}

TALVOREN_ALWAYS_INLINE bool JsonScanner::readMemberName(const char*& p, std::string& decoded,
                                                        std::string_view& name) {
  if (p == end_ || *p != '"') return fail();
  const char* close = plainRunEnd(p + 1, end_);
  if (close < end_ && *close == '"') {
    name = std::string_view(p + 1, static_cast<std::size_t>(close - p - 1));
    p = close + 1;
  } else {  // a name with escapes, which no reader expects: decoded all the same
    p_ = p;
    if (!readString(decoded)) return false;
    name = decoded;
    p = p_;
  }
  p = blanksEnd(p, end_);
  if (p == end_ || *p != ':') return fail();
  p = blanksEnd(p + 1, end_);
  return true;
}

bool JsonScanner::readObjectMembers(std::initializer_list<std::string_view> wanted, void* onMember,
                                    CallOnMember call, SiblingMembers* siblings) {
  if (!consume('{') || !enter()) return fail();
  const char* p = blanksEnd(p_, end_);
  if (siblings) siblings->current_.clear();
  if (p < end_ && *p == '}') {
    p_ = p + 1;
    leave();
    if (siblings) siblings->objectRead();
    return true;
  }
  std::string decoded;
  for (std::size_t k = 0;; ++k) {
    if (const std::size_t passed = siblings ? passAlikeMembers(*siblings, k, p) : 0) {
      k += passed - 1;
    } else {
      const char* const start = p;
      std::string_view name;
      if (!readMemberName(p, decoded, name)) return false;
      const auto found = std::find(wanted.begin(), wanted.end(), name);
      const bool isWanted = found != wanted.end();
      if (isWanted) {
        p_ = p;
        if (!call(onMember, static_cast<std::size_t>(found - wanted.begin())) || failed_) {
          return fail();
        }
        p = p_;
      } else if (p < end_ && (*p == '{' || *p == '[')) {
        p_ = p;
        if (!skipContainer()) return false;
        p = p_;
      } else if (p == end_ || !stepOverScalar(p, end_)) {
        return fail();
      }
      if (siblings) {
        siblings->current_.push_back({start, static_cast<std::size_t>(p - start), isWanted, 0});
      }
    }
    p = blanksEnd(p, end_);
    if (p < end_ && *p == ',') {
      p = blanksEnd(p + 1, end_);
      continue;
    }
    if (p == end_ || *p != '}') return fail();
    p_ = p + 1;
    leave();
    if (siblings) siblings->objectRead();
    return true;
  }
}

// A container and all it holds, checked as it goes: one loop over its tokens, with the cursor and
// depth kept in locals and the closing bracket of each open container kept by depth, rather than
// a call per value.
bool JsonScanner::skipContainer() {
  const char* p = p_;
  const char* const end = end_;
  int depth = depth_;
  const int outer = depth;
  for (;;) {
    // On a value.
    if (p == end) return fail();
    const char first = *p;
    if (first == '{' || first == '[') {
      if (++depth > kMaxDepth) return fail();
      const char closer = static_cast<char>(first + 2);  // '}' and ']' stand two after
      closers_[depth] = closer;
      p = blanksEnd(p + 1, end);
      if (p == end || *p != closer) {
        if (first == '{' && !stepOverName(p, end)) return fail();
        continue;
      }
      ++p;
      --depth;
    } else if (!stepOverScalar(p, end)) {
      return fail();
    }
    // After a value: on to the next one, closing what ends on the way.
    for (;;) {
      if (depth == outer) {
        p_ = p;
        return true;
      }
      p = blanksEnd(p, end);
      if (p == end) return fail();
      if (*p == ',') {
        p = blanksEnd(p + 1, end);
        if (closers_[depth] == '}' && !stepOverName(p, end)) return fail();
        break;
      }
      if (*p != closers_[depth]) return fail();
      ++p;
      --depth;
    }
  }
}

bool JsonScanner::skipScalar() {
  if (p_ == end_ || !stepOverScalar(p_, end_)) return fail();
  return true;
}

}  // namespace talvoren
