#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/import_status.h"
#include "draft_test_drafts.h"

namespace talvoren::test {
namespace {

using DraftListMarksTest = DraftWindowsTest;

// What the first bytes of each draft file say is shown after its name; the name itself, used for
// the status texts and the saved file's name, stays the folder's.
TEST_F(DraftListMarksTest, DraftsThatCannotBeReadAreMarkedAfterTheirNames) {
  drafts.writeFile("加密/draft_content.json", std::string(5000, 'Q') + "==");
  drafts.makeFolder("没有文件");
  drafts.writeFile("坏的/draft_content.json", "this is not a draft");
  drafts.writeFile("好的/draft_content.json", draftWithSubtitles({"一"}));
  drafts.writeFile("信息/draft_info.json", draftWithSubtitles({"二"}));
  listDrafts(5);
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"加密", "加密（已加密）"},
      {"没有文件", "没有文件（无草稿文件）"},
      {"坏的", "坏的（不是JSON）"},
      {"好的", "好的"},
      {"信息", "信息"},
  };
  for (const auto& c : cases) {
    const int row = draftRow(c.name);
    ASSERT_GE(row, 0) << c.name;
    EXPECT_EQ(draftList().cell(row, 0), c.shown);
    EXPECT_EQ(draftList().cell(row, 1), drafts.text() + c.name) << "the path has no mark";
  }
  doubleClickDraft("加密");
  EXPECT_EQ(app::sharedState().currentDraftName, "加密");
  EXPECT_EQ(status(), encryptedStatusText("加密"));
}

}  // namespace
}  // namespace talvoren::test
