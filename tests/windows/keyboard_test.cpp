#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draft_test_drafts.h"

namespace talvoren::test {
namespace {

// Keys as the user types them, through the X server, with both windows of the program up.
class KeyboardTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    drafts.writeFile("A/draft_content.json", draftWithSubtitles({"甲一", "甲二"}));
    drafts.writeFile("B/draft_content.json", draftWithSubtitles({"乙一", "乙二", "乙三"}));
    listDrafts(2);
  }

  // The focus put on `control` of the active window `top`, as a click would leave it.
  static void focusIn(HWND top, HWND control) {
    SetForegroundWindow(top);
    SetFocus(control);
    pumpMessages();
    ASSERT_EQ(GetFocus(), control);
  }
  // One key (xdotool's name for it) and then the focus once it has moved away from `from`.
  static HWND focusAfter(const wchar_t* key, HWND from) {
    EXPECT_TRUE(xdotool(std::wstring(L"key ") + key));
    pumpUntil([&] { return GetFocus() != from; });
    return GetFocus();
  }
  HWND control(const char* name) { return app::mainWindow().control(name).handle(); }
};

TEST_F(KeyboardTest, TabAndShiftTabMoveBetweenTheControlsOfTheMainWindow) {
  focusIn(window, table().handle());
  // Round the window from the table: the disabled cell editor and the hidden page are passed.
  std::vector<HWND> order{table().handle()};
  for (int step = 0; step < 12; ++step) {
    const HWND next = focusAfter(L"Tab", order.back());
    if (next == order.front()) break;
    order.push_back(next);
  }
  ASSERT_EQ(GetFocus(), table().handle()) << "Tab came round to the table again";
  const std::vector<HWND> expected = {table().handle(),
                                      control(app::kSaveAsButton),
                                      control(app::kSaveButton),
                                      control(app::kSettingsTabs),
                                      control(app::kDraftFolderBox),
                                      control(app::kBrowseDraftFolderButton)};
  EXPECT_EQ(std::set<HWND>(order.begin(), order.end()),
            std::set<HWND>(expected.begin(), expected.end()));
  EXPECT_EQ(order[1], control(app::kSaveAsButton)) << "after the table the buttons below it";
  // Shift+Tab walks the same way back.
  for (size_t back = order.size(); back-- > 0;) {
    const HWND from = GetFocus();
    EXPECT_EQ(focusAfter(L"shift+Tab", from), order[back]) << "step " << back;
  }
}

TEST_F(KeyboardTest, TabStaysInTheDraftListWindowAndEnterOnARowImportsIt) {
  const HWND draftWindow = app::draftListWindow()->handle();
  focusIn(draftWindow, draftList().handle());
  // Its one control: Tab comes round to the list itself and the focus stays in this window.
  ASSERT_TRUE(xdotool(L"key Tab"));
  pumpMessages();
  EXPECT_EQ(GetFocus(), draftList().handle());

  const int row = draftRow("B");
  LVITEMW focused{};
  focused.state = focused.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(draftList().handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&focused));
  ASSERT_TRUE(xdotool(L"key Return"));
  ASSERT_TRUE(pumpUntil([&] { return table().rowCount() == 3; })) << "B imported";
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"乙一", "乙二", "乙三"}));
  EXPECT_EQ(status(), " 草稿：B  解析成功！[ 3/ 3]");
}

TEST_F(KeyboardTest, CtrlSSavesWhereverTheFocusIsInTheMainWindow) {
  const TempFolder saved;
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  app::mainWindow().comboBox(app::kSaveStyleList).setSelection(0);
  doubleClickDraft("A");
  ASSERT_EQ(table().rowCount(), 2);
  for (const char* where : {app::kSubtitleTable, app::kDraftFolderBox, app::kSaveAsButton}) {
    std::filesystem::remove(saved.path() / "A.txt");
    focusIn(window, control(where));
    ASSERT_TRUE(xdotool(L"key ctrl+s"));
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(saved.path() / "A.txt"); }))
        << "focus on " << where;
    EXPECT_EQ(status(), " A.txt  保存成功！");
    std::ifstream file(saved.path() / "A.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str(), "\xEF\xBB\xBF甲一\r\n甲二");
  }
}

TEST_F(KeyboardTest, EnterInTheCellEditorStillWritesBackAndIsNotTakenByTheDialogManager) {
  doubleClickDraft("A");
  focusIn(window, table().handle());
  ASSERT_TRUE(xdotool(L"key F2"));
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == control(app::kCellEditor); }));
  EXPECT_EQ(app::mainWindow().edit(app::kCellEditor).text(), "甲一");
  ASSERT_TRUE(xdotool(L"type --delay 50 x"));
  ASSERT_TRUE(xdotool(L"key Return"));
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == table().handle(); }));
  EXPECT_EQ(table().cell(0, 1), "甲一x");
}

// The list's own measure of its widest time text: sized to its contents, with its own margins.
TEST_F(KeyboardTest, TheTimeColumnIsAtLeastAsWideAsItsWidestText) {
  drafts.writeFile("long/draft_content.json",
                   R"({"materials":{"texts":[{"content":"一"}]},"tracks":[{"segments":[)"
                   R"({"target_timerange":{"start":86399999000,"duration":1}}]}]})");
  listDrafts(3);
  doubleClickDraft("long");
  ASSERT_EQ(table().rowCount(), 1);
  ASSERT_EQ(table().cell(0, 0).size(), std::string("00:00:00,000 --> 00:00:00,000").size())
      << table().cell(0, 0);
  const int shown = table().columnWidth(0);
  const int both = shown + table().columnWidth(1);
  table().setColumnWidth(0, LVSCW_AUTOSIZE);
  const int needed = table().columnWidth(0);
  EXPECT_GE(shown, needed) << "the list needs " << needed << " pixels for " << table().cell(0, 0);
  RECT client{};
  GetClientRect(table().handle(), &client);
  EXPECT_LE(both, client.right) << "both columns fit the table";
}

TEST_F(KeyboardTest, TheStatusPartsFitTheirTextsAndTheWindow) {
  const HWND bar = control(app::kStatusBar);
  gui::StatusBar& status = app::mainWindow().statusBar(app::kStatusBar);
  RECT client{};
  GetClientRect(bar, &client);
  int edges[3] = {};
  ASSERT_EQ(SendMessageW(bar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
  EXPECT_EQ(edges[2], client.right) << "the last part ends at the window's edge";
  for (int part = 1; part < 3; ++part) {
    RECT box{};
    SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&box));
    EXPECT_GE(box.right - box.left, status.textWidth(status.partText(part)) + 6)
        << status.partText(part);
  }
  EXPECT_GE(edges[0], 300) << "the first part keeps most of the room";
}

}  // namespace
}  // namespace talvoren::test
