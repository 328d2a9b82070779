/*
 * Checks textBetween, which returns the text between the first left marker found at or after a
 * 1-based start position and the next right marker after it. The result is empty when either
 * marker is missing or the two touch. The cases cover optional case-insensitive matching, a start
 * below 1 counting as the beginning, the placeholder "#引号" standing for a double quote in a
 * marker, and markers matching only where a UTF-8 character begins.
 */
#include "drafts/text_between.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

// Positions count from 1 over "a[1]b[2]". Start 2 lands on the first "[" and still finds it, so
// the start is inclusive. Start 5 is the "b", so the search reaches the "[" at 6 and returns "2".
TEST(TextBetween, Cases) {
  const struct {
    const char* name;
    const char* text;
    const char* left;
    const char* right;
    int start;
    bool ignoreCase;
    const char* result;
  } cases[] = {
      {"plain", R"(C:\Users\user1\Desktop\)", R"(\Users\)", R"(\)", 1, false, "user1"},
      {"first left, next right", "a[1]b[2]", "[", "]", 1, false, "1"},
      {"left marker missing", "abc", "[", "]", 1, false, ""},
      {"right marker missing", "a[bc", "[", "]", 1, false, ""},
      {"right marker only before the left", "]a[bc", "[", "]", 1, false, ""},
      {"markers touch", "a[]b", "[", "]", 1, false, ""},
      {"case-sensitive by default", R"(C:\USERS\u\x)", R"(\Users\)", R"(\)", 1, false, ""},
      {"ignore case", R"(C:\USERS\u\x)", R"(\users\)", R"(\)", 1, true, "u"},
      {"start position skips the first", "a[1]b[2]", "[", "]", 5, false, "2"},
      {"start position on the marker", "a[1]b[2]", "[", "]", 2, false, "1"},
      {"start below 1 means the beginning", "a[1]b[2]", "[", "]", -3, false, "1"},
      {"start past the end", "a[1]", "[", "]", 9, false, ""},
      {"placeholder stands for a double quote", R"(id="42" x)", "id=#引号", "#引号", 1, false,
       "42"},
      {"Chinese markers", "草稿：名字。", "草稿：", "。", 1, false, "名字"},
      {"match after a character", "字[x]", "[", "]", 1, false, "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.result) << c.name;
  }
}

TEST(TextBetween, MarkersMatchOnlyWhereACharacterBegins) {
  // "字" is E5 AD 97; a marker of its last two bytes must not be found inside it.
  EXPECT_EQ(textBetween("\xE5\xAD\x97xy!", "\xAD\x97", "!"), "");
  // The right marker is sought only after the left one. So with the same three bytes as both
  // markers, the search passes the opening 字 and stops at the closing one, leaving "x!".
  EXPECT_EQ(textBetween("\xE5\xAD\x97x!\xE5\xAD\x97", "\xE5\xAD\x97", "\xE5\xAD\x97"), "x!");
  // The right marker too: "\x97" alone stands inside 字 and is skipped.
  EXPECT_EQ(textBetween("<\xE5\xAD\x97>", "<", "\x97"), "");
}

}  // namespace
}  // namespace talvoren
