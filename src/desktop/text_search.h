#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talvoren {

// Finding and replacing words in the subtitle table's texts, as the system's Find and Replace
// dialogs ask for it. Texts are compared as stored, without normalising them: a word typed with
// its marks is found with them. Without matchCase, letters compare as Windows folds them
// (simpleCaseFold). A match is made of whole characters and never ends inside one: not before a
// combining mark, a joiner or a variation selector that belongs to its last character.

struct SearchOptions {
  bool matchCase = false;
  // Not preceded or followed by a letter, digit or "_" (any character outside the blanks and
  // punctuation counts as a letter).
  bool wholeWord = false;
};

// Bytes of a UTF-8 text.
struct TextMatch {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool operator==(const TextMatch&) const = default;
};

// The first match that starts at or after `from`.
std::optional<TextMatch> nextMatchIn(std::string_view text, std::string_view word,
                                     const SearchOptions& options, std::size_t from = 0);
// The last match that starts before `before`.
std::optional<TextMatch> previousMatchIn(std::string_view text, std::string_view word,
                                         const SearchOptions& options, std::size_t before);
// The text with every match, from the start on and none overlapping another, replaced; `replaced`
// counts them.
std::string replacedMatches(std::string_view text, std::string_view word,
                            std::string_view replacement, const SearchOptions& options,
                            std::size_t& replaced);

// A place in the table's texts: the row and the byte in its text.
struct TablePlace {
  int row = 0;
  std::size_t offset = 0;
};

struct FoundInTable {
  int row = 0;
  TextMatch match;
  bool wrapped = false;  // found only after the search went past the last (first) row
};

// The next match after `from` (forward: starting at or after it; backward: starting before it),
// going on past the end of the rows at their other end; none where no row holds one.
std::optional<FoundInTable> findInRows(int rowCount,
                                       const std::function<std::string(int row)>& textOf,
                                       std::string_view word, const SearchOptions& options,
                                       TablePlace from, bool forward);

// What the status bar says after a search, after the draft's name (with its "*" while the table
// holds unsaved edits): where the word was found (the row counted from 1, and whether the search
// went on from the other end), or that no row holds it.
std::string foundStatusText(std::string_view draftName, bool unsaved, std::string_view word,
                            const std::optional<FoundInTable>& found, bool forward);
// After Replace All changed `replaced` matches (at least one).
std::string replacedStatusText(std::string_view draftName, std::size_t replaced);

}  // namespace talvoren
