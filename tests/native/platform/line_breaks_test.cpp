/*
 * Checks that CR, LF and CRLF each convert as one break, to CRLF or to LF.
 */
#include "platform/line_breaks.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

TEST(LineBreaks, EachKindOfBreakIsOneBreakEitherWay) {
  const struct {
    const char* text;
    const char* crLf;
    const char* lf;
  } cases[] = {
      {"one line", "one line", "one line"},
      {"a\nb", "a\r\nb", "a\nb"},
      {"a\r\nb", "a\r\nb", "a\nb"},
      {"a\rb", "a\r\nb", "a\nb"},
      {"a\n\nb\n", "a\r\n\r\nb\r\n", "a\n\nb\n"},
      {"\r\r\n", "\r\n\r\n", "\n\n"},
      {"", "", ""},
  };
  // In "\r\r\n" a lone CR then a CRLF make two breaks; going through CRLF and back must give the
  // direct LF text.
  for (const auto& c : cases) {
    EXPECT_EQ(withCrLfBreaks(c.text), c.crLf) << c.text;
    EXPECT_EQ(withLfBreaks(c.text), c.lf) << c.text;
    EXPECT_EQ(withLfBreaks(withCrLfBreaks(c.text)), c.lf) << c.text;
  }
}

}  // namespace
}  // namespace talvoren
