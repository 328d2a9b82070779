#include "drafts/default_draft_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace talvoren {
namespace {

constexpr char kDesktop[] = R"(D:\Users\user2\Desktop\)";
constexpr char kByRule[] =
    R"(C:\Users\user2\AppData\Local\JianyingPro\User Data\Projects\com.lveditor.draft\)";
constexpr char kAppData[] = R"(D:\Users\user2\AppData\Local)";
constexpr char kJianying[] =
    R"(D:\Users\user2\AppData\Local\JianyingPro\User Data\Projects\com.lveditor.draft\)";
constexpr char kCapCut[] =
    R"(D:\Users\user2\AppData\Local\CapCut\User Data\Projects\com.lveditor.draft\)";

// The folders that exist are given without their trailing backslash, as the check gets them.
std::string withoutBackslash(const char* folder) {
  std::string text(folder);
  text.pop_back();
  return text;
}

TEST(DefaultDraftFolder, TheRulesFolderOrTheFirstThatExistsInTheAppData) {
  const struct {
    const char* name;
    const char* appData;
    std::set<std::string> existing;
    const char* folder;
  } cases[] = {
      {"the rule's folder exists",
       kAppData,
       {withoutBackslash(kByRule), withoutBackslash(kJianying)},
       kByRule},
      {"only the editor's under app data", kAppData, {withoutBackslash(kJianying)}, kJianying},
      {"both under app data: the editor's first",
       kAppData,
       {withoutBackslash(kJianying), withoutBackslash(kCapCut)},
       kJianying},
      {"only the international edition's", kAppData, {withoutBackslash(kCapCut)}, kCapCut},
      {"none exists", kAppData, {}, kByRule},
      {"app data unknown", "", {R"(\JianyingPro\User Data\Projects\com.lveditor.draft)"}, kByRule},
      {"app data given with a backslash",
       R"(D:\Users\user2\AppData\Local\)",
       {withoutBackslash(kCapCut)},
       kCapCut},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    const auto exists = [&](const std::string& folder) {
      asked.push_back(folder);
      return c.existing.count(folder) > 0;
    };
    EXPECT_EQ(defaultDraftFolder(kDesktop, c.appData, exists), c.folder) << c.name;
    for (const std::string& folder : asked) {
      EXPECT_NE(folder.back(), '\\') << c.name << ": " << folder;
    }
  }
}

}  // namespace
}  // namespace talvoren
