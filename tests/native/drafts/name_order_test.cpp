#include "drafts/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace talvoren {
namespace {

int signOf(int value) {
  return (value > 0) - (value < 0);
}

TEST(CompareNamesAsCounted, NumbersByValueTheRestByCharacter) {
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"v9", "v68", -1},
      {"v68", "v109", -1},
      {"v109", "v9", 1},
      {"草稿2", "草稿10", -1},
      {"2 草稿", "10 草稿", -1},
      {"v1.2", "v1.10", -1},  // each run of digits on its own
      {"v007", "v8", -1},     // leading zeros do not count
      {"v09", "v9", -1},      // equal values: by their bytes
      {"v9", "v9", 0},
      {"Apple", "banana", -1},  // letters in either case alike
      {"apple", "Banana", -1},
      {"A", "a", -1},     // equal but for case: by their bytes
      {"v9", "v9a", -1},  // a name before its own continuation
      {"", "a", -1},
      {"99999999999999999999", "100000000000000000000", -1},  // longer than any integer
      {"草稿", "草稿1", -1},
      {"a草", "a1", 1},  // a digit before a character beyond ASCII
  };
  for (const auto& c : cases) {
    EXPECT_EQ(signOf(compareNamesAsCounted(c.a, c.b)), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(signOf(compareNamesAsCounted(c.b, c.a)), -c.order) << c.b << " / " << c.a;
  }
}

TEST(CompareNamesAsCounted, SortsAListAsAFileManagerShowsIt) {
  std::vector<std::string> names = {"v109", "v9", "项目", "v68", "V10", "v9 final", "a"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return compareNamesAsCounted(a, b) < 0;
  });
  EXPECT_EQ(names, (std::vector<std::string>{"a", "v9", "v9 final", "V10", "v68", "v109", "项目"}));
}

}  // namespace
}  // namespace talvoren
