/*
 * Searches UTF-8 text by comparing decoded characters rather than bytes. SearchedText holds the
 * text's characters with their byte offsets, folded by charactersOf when case does not matter, and
 * the word is decoded the same way. nextMatchIn and previousMatchIn scan character positions with
 * matchesAt and turn a hit back into a byte range. replacedMatches repeats nextMatchIn from each
 * match's end, and findInRows walks table rows through the caller's text function, with status
 * texts reporting the outcome.
 */
#include "desktop/text_search.h"

#include <vector>

#include "platform/case_folding.h"

namespace talvoren {
namespace {

struct CharacterRange {
  char32_t first, last;
};

// Characters that belong to the character before them: combining marks (Latin, Cyrillic, Hebrew,
// Arabic and the rest), the zero-width joiner, variation selectors and emoji skin tones.
constexpr CharacterRange kContinuing[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05C7}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06ED},
    {0x0900, 0x0903}, {0x093A, 0x094F}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200D, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF},
    {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// Blanks and punctuation: what parts words.
constexpr CharacterRange kBetweenWords[] = {
    {0x00, 0x2F},     {0x3A, 0x40},     {0x5B, 0x5E},     {0x60, 0x60},     {0x7B, 0xBF},
    {0xD7, 0xD7},     {0xF7, 0xF7},     {0x2000, 0x206F}, {0x3000, 0x3003}, {0x3008, 0x3020},
    {0xFE30, 0xFE4F}, {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65},
};

template <std::size_t N>
bool inRanges(char32_t c, const CharacterRange (&ranges)[N]) {
  for (const CharacterRange& range : ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

bool continuesCharacter(char32_t c) {
  return inRanges(c, kContinuing);
}

bool isWordCharacter(char32_t c) {
  return !inRanges(c, kBetweenWords);
}

// The text's characters, with one past the last standing at the text's end.
class SearchedText {
 public:
  SearchedText(std::string_view text, const SearchOptions& options)
      : characters_(charactersOf(text, !options.matchCase)), end_(text.size()) {}

  std::size_t size() const { return characters_.size(); }
  char32_t at(std::size_t k) const { return characters_[k].value; }
  std::size_t offsetOf(std::size_t k) const {
    // Position size() maps to the text's byte length, so a match reaching the last character still
    // gets an end offset.
    return k < characters_.size() ? characters_[k].offset : end_;
  }

  // Whether the word's characters stand at `start` as whole characters, and as a whole word
  // where one is asked for.
  bool matchesAt(std::size_t start, const std::vector<TextCharacter>& word,
                 const SearchOptions& options) const {
    const std::size_t end = start + word.size();
    if (end > size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (at(start + k) != word[k].value) return false;
    }
    // Rejects a match that starts on a mark belonging to the previous character or just after a
    // joiner, and one that ends on a joiner or before a mark, so no match splits a character
    // cluster.
    if (continuesCharacter(at(start)) || (start > 0 && at(start - 1) == 0x200D)) return false;
    if (at(end - 1) == 0x200D || (end < size() && continuesCharacter(at(end)))) return false;
    if (!options.wholeWord) return true;
    // Any character outside kBetweenWords, CJK ideographs included, counts as a word character, so
    // with wholeWord a word inside a Chinese sentence matches only where punctuation or a blank
    // borders it.
    const bool wordBefore = start > 0 && isWordCharacter(at(start - 1));
    const bool wordAfter = end < size() && isWordCharacter(at(end));
    return !wordBefore && !wordAfter;
  }

  TextMatch matchAt(std::size_t start, std::size_t characters) const {
    // Both ends come from the stored byte offsets, so the length counts bytes of the text, not
    // characters.
    return {offsetOf(start), offsetOf(start + characters) - offsetOf(start)};
  }

  // The first character that starts at or after the byte `offset`.
  std::size_t characterAt(std::size_t offset) const {
    // A byte offset inside a character moves on to the next character.
    std::size_t k = 0;
    while (k < size() && characters_[k].offset < offset) ++k;
    return k;
  }

 private:
  std::vector<TextCharacter> characters_;
  std::size_t end_;
};

std::vector<TextCharacter> wordCharacters(std::string_view word, const SearchOptions& options) {
  return charactersOf(word, !options.matchCase);
}

}  // namespace

std::optional<TextMatch> nextMatchIn(std::string_view text, std::string_view word,
                                     const SearchOptions& options, std::size_t from) {
  if (word.empty() || from > text.size()) return std::nullopt;
  const SearchedText searched(text, options);
  const std::vector<TextCharacter> wanted = wordCharacters(word, options);
  // Starts at the character for `from` and stops once the word can no longer fit.
  for (std::size_t k = searched.characterAt(from); k + wanted.size() <= searched.size(); ++k) {
    if (searched.matchesAt(k, wanted, options)) return searched.matchAt(k, wanted.size());
  }
  return std::nullopt;
}

std::optional<TextMatch> previousMatchIn(std::string_view text, std::string_view word,
                                         const SearchOptions& options, std::size_t before) {
  if (word.empty()) return std::nullopt;
  const SearchedText searched(text, options);
  const std::vector<TextCharacter> wanted = wordCharacters(word, options);
  // k-- > 0 tests and then decrements, so the scan runs from the character before `before` down to
  // 0; a match starting earlier may still reach past `before`.
  for (std::size_t k = searched.characterAt(before); k-- > 0;) {
    if (searched.matchesAt(k, wanted, options)) return searched.matchAt(k, wanted.size());
  }
  return std::nullopt;
}

std::string replacedMatches(std::string_view text, std::string_view word,
                            std::string_view replacement, const SearchOptions& options,
                            std::size_t& replaced) {
  std::string result;
  std::size_t copied = 0;
  // Each search resumes at the previous match's end, so matches never overlap: "aaa" with the word
  // "aa" gives one replacement.
  for (auto match = nextMatchIn(text, word, options); match;
       match = nextMatchIn(text, word, options, match->offset + match->length)) {
    result.append(text.substr(copied, match->offset - copied));
    result.append(replacement);
    copied = match->offset + match->length;
    // replaced is added to, not reset, so the caller starts it at zero or sums it over several
    // texts.
    ++replaced;
  }
  result.append(text.substr(copied));
  return result;
}

std::optional<FoundInTable> findInRows(int rowCount,
                                       const std::function<std::string(int row)>& textOf,
                                       std::string_view word, const SearchOptions& options,
                                       TablePlace from, bool forward) {
  if (rowCount <= 0 || word.empty()) return std::nullopt;
  // An out-of-range row is clamped to the nearest row; the offset is kept as given.
  const int start = from.row < 0 ? 0 : (from.row >= rowCount ? rowCount - 1 : from.row);
  // Every row once, then the starting row again for what lies on the other side of `from`.
  for (int step = 0; step <= rowCount; ++step) {
    // Backward, the extra + rowCount keeps the remainder non-negative: start 3 of 5 at step 4
    // gives ((-1) % 5 + 5) % 5 = 4.
    const int row = forward ? (start + step) % rowCount : ((start - step) % rowCount + rowCount) % rowCount;
    // Forward from row 3 of 5 visits 3, 4, 0, 1, 2, 3; rows 0 to 2 and the second visit to 3 count
    // as wrapped.
    const bool wrapped = forward ? row < start || step == rowCount : row > start || step == rowCount;
    const std::string text = textOf(row);
    std::optional<TextMatch> match;
    // Only the first visit searches from `from.offset`; every other row, and the starting row's
    // second visit, is searched whole, so that visit finds what lies before the offset (forward)
    // or after it (backward).
    if (step == 0) {
      match = forward ? nextMatchIn(text, word, options, from.offset)
                      : previousMatchIn(text, word, options, from.offset);
    } else {
      match = forward ? nextMatchIn(text, word, options)
                      : previousMatchIn(text, word, options, text.size());
    }
    if (match) return FoundInTable{row, *match, wrapped};
  }
  return std::nullopt;
}

namespace {

std::string draftPart(std::string_view draftName, bool unsaved) {
  return " 草稿：" + std::string(unsaved ? "*" : "") + std::string(draftName) + "  ";
}

}  // namespace

std::string foundStatusText(std::string_view draftName, bool unsaved, std::string_view word,
                            const std::optional<FoundInTable>& found, bool forward) {
  std::string text = draftPart(draftName, unsaved);
  const std::string quoted = "“" + std::string(word) + "”";
  if (!found) return text + "找不到" + quoted;
  // Rows are shown counted from 1.
  text += "第 " + std::to_string(found->row + 1) + " 行找到" + quoted;
  if (found->wrapped) text += forward ? "（已到末尾，从开头继续查找）" : "（已到开头，从末尾继续查找）";
  return text;
}

std::string replacedStatusText(std::string_view draftName, std::size_t replaced) {
  // A replacement always leaves unsaved edits, so the name carries "*".
  return draftPart(draftName, true) + "已替换 " + std::to_string(replaced) + " 处";
}

}  // namespace talvoren
