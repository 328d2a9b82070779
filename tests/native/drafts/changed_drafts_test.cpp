#include "drafts/changed_drafts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_times_set.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using test::TempFolder;

std::vector<std::string> shownNames(const std::vector<ListedDraft>& drafts) {
  std::vector<std::string> out;
  for (const ListedDraft& draft : drafts) out.push_back(shownDraftName(draft));
  return out;
}

// The names a change notice gives: drafts changed, made, gone, and entries that are no drafts.
TEST(ChangedDrafts, ReadsEachNamedDraftThatIsThereAndLeavesOutTheRest) {
  const TempFolder folder;
  ASSERT_TRUE(
      test::setLastWrite(folder.writeFile("saved/draft_content.json", "{}"), 1'780'000'000));
  folder.writeFile("locked/draft_content.json", std::string(3000, 'A'));
  folder.makeFolder("new");
  folder.writeFile("note.txt", "not a draft");
  folder.writeFile("unnamed/draft_content.json", "{}");

  const std::vector<ListedDraft> drafts =
      changedDrafts(folder.text(), {"saved", "gone", "locked", "note.txt", "new", "..", ""});
  EXPECT_EQ(shownNames(drafts),
            (std::vector<std::string>{"saved", "locked（已加密）", "new（无草稿文件）"}));
  ASSERT_FALSE(drafts.empty());
  EXPECT_EQ(drafts[0].path, folder.text() + "saved");
  EXPECT_EQ(drafts[0].lastChange, 1'780'000'000);
}

// A folder text without its trailing separator lists the names in its parent that begin with its
// last part, and the paths run the two together, as a full listing does.
TEST(ChangedDrafts, FollowTheFolderTextRuleOfAFullListing) {
  const TempFolder folder;
  folder.writeFile("proj1/draft_content.json", "{}");
  folder.writeFile("other/draft_content.json", "{}");
  const std::string text = folder.text() + "proj";
  const std::vector<ListedDraft> drafts = changedDrafts(text, {"proj1", "other"});
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0].name, "proj1");
  EXPECT_EQ(drafts[0].path, text + "proj1");
  EXPECT_EQ(listDraftsNewestFirst(text)[0].path, drafts[0].path);
}

TEST(ChangedDrafts, StopBetweenTwoDraftsWhenAsked) {
  const TempFolder folder;
  for (const char* name : {"a", "b", "c"})
    folder.writeFile(std::string(name) + "/draft_content.json", "{}");
  int asked = 0;
  const std::vector<ListedDraft> drafts =
      changedDrafts(folder.text(), {"a", "b", "c"}, [&] { return ++asked > 2; });
  EXPECT_EQ(shownNames(drafts), (std::vector<std::string>{"a", "b"}));
}

TEST(ListDraftsNewestFirst, StopsBetweenTwoDraftsWhenAsked) {
  const TempFolder folder;
  for (int i = 0; i < 5; ++i) folder.makeFolder("d" + std::to_string(i));
  int asked = 0;
  EXPECT_EQ(listDraftsNewestFirst(folder.text(), [&] { return ++asked > 3; }).size(), 3u);
  EXPECT_EQ(listDraftsNewestFirst(folder.text(), [] { return false; }).size(), 5u);
}

}  // namespace
}  // namespace talvoren
