/*
 * Folds letter case one character for one, and walks UTF-8 text to fold it whole or to list its
 * characters with their byte offsets. simpleCaseFold tries three tables in turn: blocks shifted by
 * a fixed offset, blocks where capital and small letter alternate, then a sorted list of single
 * folds found by binary search. walkCharacters decodes the text and reports each character, or
 * each ill-formed run, with its offset and byte length; caseFolded and charactersOf are the two
 * visitors built on it.
 */
#include "platform/case_folding.h"

#include <algorithm>
#include <iterator>

#include "platform/utf8.h"

namespace talvoren {
namespace {

struct Fold {
  char32_t from, to;
};

// The folds that follow no pattern, by code point.
constexpr Fold kIrregularFolds[] = {
    {0xB5, 0x3BC},  {0x178, 0xFF},   {0x17F, 0x73},  {0x181, 0x253}, {0x186, 0x254},
    {0x189, 0x256}, {0x18A, 0x257},  {0x18E, 0x1DD}, {0x18F, 0x259}, {0x190, 0x25B},
    {0x193, 0x260}, {0x194, 0x263},  {0x196, 0x269}, {0x197, 0x268}, {0x19C, 0x26F},
    {0x19D, 0x272}, {0x19F, 0x275},  {0x1A6, 0x280}, {0x1A9, 0x283}, {0x1AE, 0x288},
    {0x1B1, 0x28A}, {0x1B2, 0x28B},  {0x1B7, 0x292}, {0x1C4, 0x1C6}, {0x1C5, 0x1C6},
    {0x1C7, 0x1C9}, {0x1C8, 0x1C9},  {0x1CA, 0x1CC}, {0x1CB, 0x1CC}, {0x1F1, 0x1F3},
    {0x1F2, 0x1F3}, {0x1F6, 0x195},  {0x1F7, 0x1BF}, {0x220, 0x19E}, {0x23A, 0x2C65},
    {0x23D, 0x19A}, {0x23E, 0x2C66}, {0x243, 0x180}, {0x244, 0x289}, {0x245, 0x28C},
    {0x37F, 0x3F3}, {0x386, 0x3AC},  {0x388, 0x3AD}, {0x389, 0x3AE}, {0x38A, 0x3AF},
    {0x38C, 0x3CC}, {0x38E, 0x3CD},  {0x38F, 0x3CE}, {0x3C2, 0x3C3}, {0x3CF, 0x3D7},
    {0x3D0, 0x3B2}, {0x3D1, 0x3B8},  {0x3D5, 0x3C6}, {0x3D6, 0x3C0}, {0x3F0, 0x3BA},
    {0x3F1, 0x3C1}, {0x3F4, 0x3B8},  {0x3F5, 0x3B5}, {0x3F9, 0x3F2}, {0x3FD, 0x37B},
    {0x3FE, 0x37C}, {0x3FF, 0x37D},  {0x4C0, 0x4CF},
};
// The binary search in simpleCaseFold needs this order; an entry added out of order stops the
// build instead of breaking the search.
static_assert(std::ranges::is_sorted(kIrregularFolds, {}, &Fold::from));

// Blocks of capitals each followed by its small letter: the capital stands at `first` or an even
// distance after it.
struct PairedBlock {
  char32_t first, last;
};

constexpr PairedBlock kPairedBlocks[] = {
    {0x100, 0x12F}, {0x132, 0x137}, {0x139, 0x148}, {0x14A, 0x177}, {0x179, 0x17E}, {0x182, 0x185},
    {0x187, 0x188}, {0x18B, 0x18C}, {0x191, 0x192}, {0x198, 0x199}, {0x1A0, 0x1A5}, {0x1A7, 0x1A8},
    {0x1AC, 0x1AD}, {0x1AF, 0x1B0}, {0x1B3, 0x1B6}, {0x1B8, 0x1B9}, {0x1BC, 0x1BD}, {0x1CD, 0x1DC},
    {0x1DE, 0x1EF}, {0x1F4, 0x1F5}, {0x1F8, 0x21F}, {0x222, 0x233}, {0x23B, 0x23C}, {0x241, 0x242},
    {0x246, 0x24F}, {0x370, 0x373}, {0x376, 0x377}, {0x3D8, 0x3EF}, {0x3F7, 0x3F8}, {0x3FA, 0x3FB},
    {0x460, 0x481}, {0x48A, 0x4BF}, {0x4C1, 0x4CE}, {0x4D0, 0x52F},
};

// Blocks of capitals whose small letters stand `offset` after them.
struct ShiftedBlock {
  char32_t first, last, offset;
};

constexpr ShiftedBlock kShiftedBlocks[] = {
    {'A', 'Z', 32},     {0xC0, 0xD6, 32},   {0xD8, 0xDE, 32},   {0x391, 0x3A1, 32},
    {0x3A3, 0x3AB, 32}, {0x400, 0x40F, 80}, {0x410, 0x42F, 32},
};

// Joins the payload bits of a two-, three- or four-byte sequence; ASCII never reaches it, since
// walkCharacters handles single bytes itself. Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
char32_t decoded(std::string_view sequence) {
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(sequence[k]) & 0xFF; };
  switch (sequence.size()) {
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

}  // namespace

char32_t simpleCaseFold(char32_t c) {
  for (const ShiftedBlock& block : kShiftedBlocks) {
    // Example: 'A' (0x41) is in the first block and becomes 0x61, 'a'.
    if (c >= block.first && c <= block.last) return c + block.offset;
  }
  for (const PairedBlock& block : kPairedBlocks) {
    // Example: in {0x100, 0x12F}, 0x100 stands at distance 0 and folds to 0x101, while 0x101, at
    // distance 1, is already small and stays.
    if (c >= block.first && c <= block.last) return (c - block.first) % 2 == 0 ? c + 1 : c;
  }
  const auto found = std::ranges::lower_bound(kIrregularFolds, c, {}, &Fold::from);
  // A character in no table folds to itself.
  return found != std::end(kIrregularFolds) && found->from == c ? found->to : c;
}

namespace {

// Not a character: marks an ill-formed part.
constexpr char32_t kIllFormed = 0xFFFFFFFF;

// Calls `visit(character, offset, length)` for each well-formed character and
// `visit(kIllFormed, offset, length)` for each ill-formed part.
template <typename Visit>
void walkCharacters(std::string_view utf8, Visit visit) {
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      visit(char32_t{lead}, at, std::size_t{1});
      ++at;
      continue;
    }
    std::size_t skip = 0;
    const std::size_t length = utf8SequenceLength(utf8, at, skip);
    // A length of 0 marks an ill-formed part; skip tells how many bytes it covers, and the walk
    // resumes after them.
    if (length == 0) {
      visit(kIllFormed, at, skip);
      at += skip;
      continue;
    }
    visit(decoded(utf8.substr(at, length)), at, length);
    at += length;
  }
}

}  // namespace

std::string caseFolded(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  walkCharacters(utf8, [&](char32_t c, std::size_t at, std::size_t length) {
    if (c == kIllFormed) {
      folded.append(utf8.substr(at, length));
    } else if (c < 0x80) {
      folded += static_cast<char>(simpleCaseFold(c));
    } else {
      // The encoded length may change: 0x23A takes two bytes and its fold 0x2C65 three, so the
      // reserve above is only a first guess.
      appendUtf8(folded, simpleCaseFold(c));
    }
  });
  return folded;
}

std::vector<TextCharacter> charactersOf(std::string_view utf8, bool fold) {
  std::vector<TextCharacter> characters;
  // A text has at most one character per byte, so this reserve holds them all.
  characters.reserve(utf8.size());
  walkCharacters(utf8, [&](char32_t c, std::size_t at, std::size_t) {
    // The replacement character is in no fold table, so folding leaves it as U+FFFD.
    if (c == kIllFormed) c = 0xFFFD;
    characters.push_back({fold ? simpleCaseFold(c) : c, at});
  });
  return characters;
}

}  // namespace talvoren
