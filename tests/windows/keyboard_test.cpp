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

// Keys as the program's message loop receives them, with both windows of the program up.
class KeyboardTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    drafts.writeFile("A/draft_content.json", draftWithSubtitles({"甲一", "甲二"}));
    drafts.writeFile("B/draft_content.json", draftWithSubtitles({"乙一", "乙二", "乙三"}));
    listDrafts(2);
  }

  // The focus put on `control` of the active window `top`, as a click would leave it.
  // The focus put on `control` of the active window `top`, as a click would leave it.
  static void focusIn(HWND top, HWND control) {
    SetForegroundWindow(top);
    SetFocus(control);
    pumpMessages();
    ASSERT_EQ(GetFocus(), control);
  }
  // A key pressed on the focused control, with Shift or Ctrl held when `modifier` names one: the
  // key messages go through the program's message loop as a user's do, and the thread's key state
  // says what is held, where the dialog manager and the shortcuts look.
  static void press(WPARAM key, BYTE modifier = 0) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    const BYTE held = modifier ? state[modifier] : 0;
    if (modifier) {
      state[modifier] = 0x80;
      SetKeyboardState(state);
    }
    pressKey(GetFocus(), key);
    if (modifier) {
      state[modifier] = held;
      SetKeyboardState(state);
    }
  }
  static HWND focusAfter(WPARAM key, BYTE modifier = 0) {
    press(key, modifier);
    return GetFocus();
  }
  HWND control(const char* name) { return app::mainWindow().control(name).handle(); }
};

TEST_F(KeyboardTest, TabAndShiftTabMoveBetweenTheControlsOfTheMainWindow) {
  focusIn(window, table().handle());
  // Round the window from the table: the disabled cell editor and the hidden page are passed.
  std::vector<HWND> order{table().handle()};
  for (int step = 0; step < 12; ++step) {
    const HWND next = focusAfter(VK_TAB);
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
  // Shift+Tab from each control goes to the one before it.
  for (size_t at = 0; at < order.size(); ++at) {
    const HWND before = order[(at + order.size() - 1) % order.size()];
    focusIn(window, order[at]);
    EXPECT_EQ(focusAfter(VK_TAB, VK_SHIFT), before) << "from the control " << at;
  }
}

TEST_F(KeyboardTest, TabStaysInTheDraftListWindowAndEnterOnARowImportsIt) {
  const HWND draftWindow = app::draftListWindow()->handle();
  focusIn(draftWindow, draftList().handle());
  // Its one control: Tab comes round to the list itself and the focus stays in this window.
  EXPECT_EQ(focusAfter(VK_TAB), draftList().handle());
  EXPECT_EQ(focusAfter(VK_TAB, VK_SHIFT), draftList().handle());

  const int row = draftRow("B");
  LVITEMW focused{};
  focused.state = focused.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(draftList().handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&focused));
  press(VK_RETURN);
  ASSERT_EQ(table().rowCount(), 3) << "B imported";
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
    press('S', VK_CONTROL);
    ASSERT_TRUE(std::filesystem::exists(saved.path() / "A.txt")) << "focus on " << where;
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
  press(VK_DOWN);  // the first row focused
  press(VK_F2);
  ASSERT_EQ(GetFocus(), control(app::kCellEditor));
  EXPECT_EQ(app::mainWindow().edit(app::kCellEditor).text(), "甲一");
  PostMessageW(GetFocus(), WM_CHAR, L'x', 1);
  press(VK_RETURN);
  EXPECT_EQ(GetFocus(), table().handle());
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
  const int all = shown + table().columnWidth(1) + table().columnWidth(2);
  table().setColumnWidth(0, LVSCW_AUTOSIZE);
  const int needed = table().columnWidth(0);
  EXPECT_GE(shown, needed) << "the list needs " << needed << " pixels for " << table().cell(0, 0);
  RECT client{};
  GetClientRect(table().handle(), &client);
  EXPECT_LE(all, client.right) << "every column fits the table";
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
