#include "platform/case_folding.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

// A capital and a small letter of each block, and characters that are their own.
TEST(CaseFolding, EachBlockFoldsItsCapitals) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"AZaz09", "azaz09"},           {"ÀÞ×ÿµ", "àþ×ÿμ"},           {"ĀāĹĺŊŸŹſ", "āāĺĺŋÿźs"},
      {"ƁƂǄǅǆǍǞȀȠȺɆ", "ɓƃǆǆǆǎǟȁƞⱥɇ"}, {"ΑΩΆΏΪςϘϴ", "αωάώϊσϙθ"},     {"ЀЏАЯѠҊӀӁӐԀ", "ѐџаяѡҋӏӂӑԁ"},
      {"ßİı中😀", "ßİı中😀"},           {"a\xFF\xC3Z", "a\xFF\xC3z"},
  };
  for (const auto& c : cases) EXPECT_EQ(caseFolded(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace talvoren
