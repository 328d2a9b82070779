#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "draft_test_drafts.h"
#include "drafts/listed_draft.h"
#include "file_times_set.h"

namespace talvoren::test {
namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kNow = 1'780'000'000;

class DraftListOrderTest : public DraftWindowsTest {
 protected:
  // Four drafts whose times the test gives: by the draft file, the info file, or the folder.
  void makeDatedDrafts() {
    makeDraftFile("b 三月/draft_content.json", "{}", kNow - 2 * kDay);
    makeDraftFile("a 一月/draft_content.json", "{}", kNow);
    makeDraftFile("d 二月/draft_info.json", "{}", kNow - kDay);
    ASSERT_TRUE(setLastWrite(drafts.makeFolder("c 空"), kNow - 3 * kDay));
  }
  // The draft file gets `time`; its folder a later one, which must not count.
  void makeDraftFile(const std::string& name, const std::string& bytes, int64_t time) {
    const std::filesystem::path file = drafts.writeFile(name, bytes);
    ASSERT_TRUE(setLastWrite(file, time));
    ASSERT_TRUE(setLastWrite(file.parent_path(), kNow + 9 * kDay));
  }
  std::vector<std::string> names() { return column(draftList(), 0); }
  std::vector<std::string> selectedNames() {
    std::vector<std::string> out;
    for (int row : draftList().selectedRows()) out.push_back(draftList().cell(row, 0));
    return out;
  }
  // The user's click on a column's header.
  void clickHeader(int index) {
    const auto header =
        reinterpret_cast<HWND>(SendMessageW(draftList().handle(), LVM_GETHEADER, 0, 0));
    RECT rect{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&rect));
    click(header, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
};

TEST_F(DraftListOrderTest, RowsComeNewestFirstByTheTimesOfTheirDraftFiles) {
  makeDatedDrafts();
  listDrafts(4);
  EXPECT_EQ(names(),
            (std::vector<std::string>{"a 一月", "d 二月", "b 三月", "c 空（无草稿文件）"}));
  EXPECT_EQ(draftList().cell(0, 2), lastChangeText(kNow));
  EXPECT_EQ(draftList().cell(3, 2), lastChangeText(kNow - 3 * kDay));
  EXPECT_EQ(draftList().cell(0, 1), drafts.text() + "a 一月") << "the path column keeps its place";
}

TEST_F(DraftListOrderTest, AHeaderClickSortsByItsColumnASecondClickTurnsItRound) {
  makeDatedDrafts();
  listDrafts(4);
  // Narrowed by the user, so that every header is in view.
  draftList().setColumnWidth(0, 80);
  click(draftList().handle(), rowCentre(2));
  ASSERT_EQ(selectedNames(), (std::vector<std::string>{"b 三月"}));
  const struct {
    int column;
    std::vector<std::string> names;
  } clicks[] = {
      {0, {"a 一月", "b 三月", "c 空（无草稿文件）", "d 二月"}},
      {0, {"d 二月", "c 空（无草稿文件）", "b 三月", "a 一月"}},
      {2, {"a 一月", "d 二月", "b 三月", "c 空（无草稿文件）"}},
      {2, {"c 空（无草稿文件）", "b 三月", "d 二月", "a 一月"}},
  };
  for (const auto& c : clicks) {
    clickHeader(c.column);
    EXPECT_EQ(names(), c.names) << "header " << c.column;
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"b 三月"})) << "the selection follows";
  }
}

// A double-click opens the draft of the row under it in the order shown, not the one listed.
TEST_F(DraftListOrderTest, ADoubleClickAfterSortingOpensTheDraftUnderIt) {
  makeDraftFile("x 旧/draft_content.json", draftWithSubtitles({"旧的"}), kNow - kDay);
  makeDraftFile("y 新/draft_content.json", draftWithSubtitles({"新的", "第二"}), kNow);
  listDrafts(2);
  draftList().setColumnWidth(0, 80);
  clickHeader(2);  // oldest first
  ASSERT_EQ(names(), (std::vector<std::string>{"x 旧", "y 新"}));
  doubleClick(draftList().handle(), rowCentre(1));
  EXPECT_EQ(app::sharedState().currentDraftName, "y 新");
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"新的", "第二"}));
}

// Names with numbers, sorted by the name column as the system's file manager sorts them.
TEST_F(DraftListOrderTest, NamesSortAsPeopleCount) {
  for (const char* name : {"v109", "v9", "v68"})
    makeDraftFile(std::string(name) + "/draft_content.json", "{}", kNow);
  listDrafts(3);
  EXPECT_EQ(names(), (std::vector<std::string>{"v9", "v68", "v109"})) << "equal times: by name";
  clickHeader(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"v9", "v68", "v109"}));
  clickHeader(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"v109", "v68", "v9"}));
}

}  // namespace
}  // namespace talvoren::test
