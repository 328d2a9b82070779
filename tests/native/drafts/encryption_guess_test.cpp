/*
 * Checks three guesses made on raw draft bytes before any parsing: whether they look encrypted,
 * whether they are UTF-16, and whether they hold nothing but zero bytes. Noise and base64 text
 * stand against JSON, prose, Chinese text and edge inputs.
 */
#include "drafts/encryption_guess.h"

#include <gtest/gtest.h>

#include <string>

namespace talvoren {
namespace {

using namespace std::string_literals;

// `size` bytes of noise after the given start.
std::string noise(std::size_t size, std::string bytes = {}) {
  // A fixed seed gives the same noise on every run. Each step is a linear congruential update, and
  // the char cast keeps bits 16 to 23 of the state as the byte.
  unsigned state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245 + 12345;
    bytes += static_cast<char>(state >> 16);
  }
  return bytes;
}

TEST(LooksEncrypted, Cases) {
  // Repeating this line, or wrapping it with CRLF or LF, must still read as encrypted.
  const std::string base64 =
      "U2FsdGVkX1+"
      "3fQ8Ww9cZl0m1x2Yk8ZqFh3x0v5bH9pQeXx4nL0kz1C7u9T2r8s6Yq3w1e5r7t9y0u2i4o6p8a1s3d5f7g9"
      "h0j2k4l6z8x1c3v5b7n9m0==";
  const struct {
    const char* name;
    std::string bytes;
    bool encrypted;
  } cases[] = {
      {"random bytes", noise(5000), true},
      {"random bytes after a zero", noise(100, "\0"s), true},
      {"one base64 line", base64 + base64, true},
      {"base64 in wrapped lines", base64 + "\r\n" + base64 + "\n" + base64, true},
      {"broken JSON object", "{\"materials\": {\"texts\": [", false},
      {"broken JSON after blanks and a byte-order mark", "\xEF\xBB\xBF \n[1, 2", false},
      {"noise after an opening brace", noise(200, "{"), false},
      {"a sentence", "This is not a draft, it is a note.", false},
      {"Chinese text", "这不是草稿，只是一段说明文字。这不是草稿，只是一段说明文字。", false},
      {"a short word", "undefined", false},
      {"empty", "", false},
  };
  // A leading "{" or a byte-order mark before JSON outweighs broken or noisy text after it. Short
  // words and empty input are never called encrypted.
  for (const auto& c : cases) EXPECT_EQ(looksEncrypted(c.bytes), c.encrypted) << c.name;
}

// A byte-order mark in either order counts, and so do zero bytes alternating with ASCII. A single
// pair, one stray zero in UTF-8, all zeros and noise do not.
TEST(LooksUtf16, Cases) {
  const struct {
    const char* name;
    std::string bytes;
    bool utf16;
  } cases[] = {
      {"a byte-order mark, little end first", "\xFF\xFE{\0}\0"s, true},
      {"a byte-order mark, big end first", "\xFE\xFF\0{\0}"s, true},
      {"JSON, little end first", "{\0\"\0a\0\"\0:\0""1\0}\0"s, true},
      {"JSON, big end first", "\0{\0\"\0a\0\"\0:\0""1\0}"s, true},
      {"UTF-8 JSON", R"({"a":1})", false},
      {"a zero byte inside UTF-8 JSON", "{\"a\":\0\"xyz\"}"s, false},
      {"only zero bytes", std::string(64, '\0'), false},
      {"one pair", "{\0"s, false},
      {"random bytes", noise(500), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(looksUtf16(c.bytes), c.utf16) << c.name;
}

TEST(IsEmptyOrZeros, Cases) {
  EXPECT_TRUE(isEmptyOrZeros(""));
  EXPECT_TRUE(isEmptyOrZeros(std::string(10000, '\0')));
  // Even after 10000 zeros, one other byte makes the answer false.
  EXPECT_FALSE(isEmptyOrZeros(std::string(10000, '\0') + "{"));
  EXPECT_FALSE(isEmptyOrZeros(" "));
}

}  // namespace
}  // namespace talvoren
