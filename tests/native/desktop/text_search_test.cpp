/*
 * Checks search over UTF-8 subtitle text. nextMatchIn and previousMatchIn return a match as a byte
 * offset and length. They fold letters beyond ASCII unless case is asked for, never match part of
 * a character sequence that belongs together, and, for whole words, take only a match with no word
 * letters beside it. replacedMatches rewrites every match and adds to a caller's counter.
 * findInRows walks a table's rows from a given place and wraps at the ends, and the status texts
 * report the outcome.
 */
#include "desktop/text_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace talvoren {
namespace {

// The match is cut from the searched text, so a folded match shows the text's own letters, as
// ПРИВЕТ for привет.
std::optional<std::string> firstFound(const std::string& text, const std::string& word,
                                      SearchOptions options) {
  const auto match = nextMatchIn(text, word, options);
  if (!match) return std::nullopt;
  return text.substr(match->offset, match->length);
}

// No normalisation is done: a composed é and an e with a combining accent never match each other.
// A word that stops before a combining mark, a skin tone or a joiner finds nothing.
TEST(TextSearch, WordsAreFoundAsStoredWithLettersFoldedAsWindowsFoldsThem) {
  const SearchOptions anyCase;
  const SearchOptions exactCase{.matchCase = true};
  const SearchOptions wholeWords{.wholeWord = true};
  const struct {
    const char* what;
    std::string text;
    std::string word;
    SearchOptions options;
    std::optional<std::string> found;
  } cases[] = {
      {"ASCII in any case", "Global presence", "GLOBAL", anyCase, "Global"},
      {"ASCII, case asked for", "Global presence", "GLOBAL", exactCase, std::nullopt},
      {"Cyrillic folded", "ПРИВЕТ мир", "привет", anyCase, "ПРИВЕТ"},
      {"Greek folded, final sigma too", "ΟΔΟΣ", "οδος", anyCase, "ΟΔΟΣ"},
      {"Latin-1 folded", "ÄRGER", "ärger", anyCase, "ÄRGER"},
      {"Chinese", "今天我们做一碗面", "一碗面", anyCase, "一碗面"},
      {"Arabic with its marks, as typed", "قالَ مُحَمَّدٌ", "مُحَمَّدٌ", anyCase, "مُحَمَّدٌ"},
      {"a letter without the mark that belongs to it", "مُحَمَّدٌ", "م", anyCase, std::nullopt},
      {"decomposed: the base letter keeps its accent", "cafe\xCC\x81", "cafe", anyCase,
       std::nullopt},
      {"no normalisation: composed is not decomposed", "caf\xC3\xA9", "cafe\xCC\x81", anyCase,
       std::nullopt},
      {"an emoji beyond the BMP", "ok 😀 ok", "😀", anyCase, "😀"},
      {"not a part of a skin-toned emoji", "👍🏽", "👍", anyCase, std::nullopt},
      {"not a part of a joined emoji", "👨‍👩‍👧", "👩", anyCase, std::nullopt},
      {"a whole word", "cat concat cat", "cat", wholeWords, "cat"},
      {"not inside a word", "concatenate", "cat", wholeWords, std::nullopt},
      {"a word ends at Chinese punctuation", "好，cat。", "cat", wholeWords, "cat"},
      {"an empty word finds nothing", "text", "", anyCase, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstFound(c.text, c.word, c.options), c.found) << c.what;
  }
}

TEST(TextSearch, WholeWordsSkipTheMatchesInsideWords) {
  // The cat inside concat, at byte 3, is passed over for the one at byte 7.
  const auto match = nextMatchIn("concat cat", "cat", {.wholeWord = true});
  ASSERT_TRUE(match);
  EXPECT_EQ(match->offset, 7u);
}

TEST(TextSearch, NextAndPreviousStartFromTheGivenByte) {
  const std::string text = "ab ab ab";
  // Going forward, a match starting at the given byte is taken; going backward it is not. So from
  // byte 3 backward the match at 0 comes back, and from byte 7 forward nothing remains.
  EXPECT_EQ(nextMatchIn(text, "ab", {}, 1), (TextMatch{3, 2}));
  EXPECT_EQ(nextMatchIn(text, "ab", {}, 3), (TextMatch{3, 2}));
  EXPECT_EQ(previousMatchIn(text, "ab", {}, 3), (TextMatch{0, 2}));
  EXPECT_EQ(previousMatchIn(text, "ab", {}, text.size()), (TextMatch{6, 2}));
  EXPECT_FALSE(previousMatchIn(text, "ab", {}, 0));
  EXPECT_FALSE(nextMatchIn(text, "ab", {}, 7));
}

TEST(TextSearch, ReplacingCountsEveryMatchAndKeepsTheRest) {
  std::size_t replaced = 0;
  // The default options fold case, so Aa and aA both count. The counter is added to, never reset:
  // it goes 3, then 4, then 6.
  EXPECT_EQ(replacedMatches("Aa aA aa", "aa", "b", {}, replaced), "b b b");
  EXPECT_EQ(replaced, 3u);
  EXPECT_EQ(replacedMatches("aaa", "aa", "a", {}, replaced), "aa");  // none overlapping
  EXPECT_EQ(replaced, 4u);
  EXPECT_EQ(replacedMatches("😀x😀", "😀", "", {}, replaced), "x");
  EXPECT_EQ(replaced, 6u);
}

// Forward from row 2 byte 10, past that row's last match, the search wraps to row 0 and says so.
// Backward from row 0 byte 4, the match there is skipped and the last one in row 2, at byte 9, is
// found with the wrap flag set. Row 1 holds no word and is passed over.
TEST(TextSearch, TheTableIsSearchedOnPastItsEndsAndSaysSo) {
  const std::vector<std::string> rows = {"one word", "none", "word and word"};
  const auto textOf = [&](int row) { return rows[static_cast<std::size_t>(row)]; };
  const struct {
    const char* what;
    TablePlace from;
    bool forward;
    int row;
    std::size_t offset;
    bool wrapped;
  } cases[] = {
      {"forward in the row", {2, 1}, true, 2, 9, false},
      {"forward to a later row", {1, 0}, true, 2, 0, false},
      {"forward past the end", {2, 10}, true, 0, 4, true},
      {"backward in the row", {2, 9}, false, 2, 0, false},
      {"backward past the start", {0, 4}, false, 2, 9, true},
      {"forward round to the same row's start", {0, 5}, true, 2, 0, false},
  };
  for (const auto& c : cases) {
    const auto found = findInRows(3, textOf, "word", {}, c.from, c.forward);
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(found->row, c.row) << c.what;
    EXPECT_EQ(found->match.offset, c.offset) << c.what;
    EXPECT_EQ(found->wrapped, c.wrapped) << c.what;
  }
  const std::vector<std::string> one = {"a word"};
  const auto found = findInRows(
      1, [&](int) { return one[0]; }, "word", {}, {0, 3}, true);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->match.offset, 2u);
  EXPECT_TRUE(found->wrapped) << "the only match, found again from its own row's start";
  EXPECT_FALSE(findInRows(3, textOf, "missing", {}, {0, 0}, true));
  EXPECT_FALSE(findInRows(0, textOf, "word", {}, {0, 0}, true));
}

TEST(TextSearch, TheStatusSaysWhereTheWordWasAndKeepsTheEditsMark) {
  const FoundInTable third{.row = 2, .match = {0, 4}};
  const FoundInTable wrapped{.row = 0, .match = {0, 4}, .wrapped = true};
  // The second argument puts the * mark before the draft name, and the row shown is one-based, so
  // row 2 reads 3. The last argument picks which end the wrap note names.
  EXPECT_EQ(foundStatusText("A", false, "word", third, true), " 草稿：A  第 3 行找到“word”");
  EXPECT_EQ(foundStatusText("A", true, "word", wrapped, true),
            " 草稿：*A  第 1 行找到“word”（已到末尾，从开头继续查找）");
  EXPECT_EQ(foundStatusText("A", false, "word", wrapped, false),
            " 草稿：A  第 1 行找到“word”（已到开头，从末尾继续查找）");
  EXPECT_EQ(foundStatusText("A", false, "word", std::nullopt, true), " 草稿：A  找不到“word”");
  EXPECT_EQ(replacedStatusText("A", 12), " 草稿：*A  已替换 12 处");
}

}  // namespace
}  // namespace talvoren
