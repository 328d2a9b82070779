#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "draft_test_drafts.h"
#include "file_times_set.h"

namespace talvoren::test {
namespace {

// The draft folder changes while the program runs: the system's change notification brings the
// list up to date without the user doing anything. Each wait is on what the list shows.
class DraftListFollowsDiskTest : public DraftWindowsTest {
 protected:
  std::filesystem::path draftPath(const std::string& name) {
    return drafts.path() / std::filesystem::path(std::u8string(name.begin(), name.end()));
  }
  bool shows(const std::string& name) { return draftRow(name) >= 0; }
  std::string shownName(const std::string& name) {
    const int row = draftRow(name);
    return row < 0 ? std::string() : draftList().cell(row, 0);
  }
};

TEST_F(DraftListFollowsDiskTest, DraftsMadeRemovedOrRenamedAreFollowed) {
  drafts.writeFile("旧/draft_content.json", "{}");
  ASSERT_TRUE(setLastWrite(draftPath("旧") / "draft_content.json", 1'700'000'000));
  listDrafts(1);

  // Made by the editor: the folder first, its draft file a moment later, in the same burst.
  drafts.makeFolder("新 草稿");
  drafts.writeFile("新 草稿/draft_content.json", draftWithSubtitles({"一"}));
  ASSERT_TRUE(pumpUntil([&] { return shownName("新 草稿") == "新 草稿"; }))
      << "appears, unmarked once its draft file is there: " << shownName("新 草稿");
  EXPECT_EQ(draftList().cell(0, 0), "新 草稿") << "the newest first";
  EXPECT_EQ(draftList().cell(0, 1), drafts.text() + "新 草稿");

  std::filesystem::rename(draftPath("新 草稿"), draftPath("改名"));
  ASSERT_TRUE(pumpUntil([&] { return shows("改名") && !shows("新 草稿"); })) << "renamed";

  std::filesystem::remove_all(draftPath("改名"));
  ASSERT_TRUE(pumpUntil([&] { return !shows("改名"); })) << "removed";
  EXPECT_EQ(draftList().rowCount(), 1);
}

}  // namespace
}  // namespace talvoren::test
