#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draft_test_drafts.h"
#include "gui/save_file_dialog.h"
#include "gui/shell_open.h"
#include "painted_list.h"
#include "platform/file_bytes.h"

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
  static void focusIn(HWND top, HWND control) {
    SetForegroundWindow(top);
    SetFocus(control);
    pumpMessages();
    ASSERT_EQ(GetFocus(), control);
  }
  // A key pressed on the focused control, with Shift or Ctrl held when `modifier` names one: the
  // key messages go through the program's message loop as a user's do, and the thread's key state
  // says what is held, where the dialog manager and the shortcuts look.
  static void press(WPARAM key, BYTE modifier = 0, BYTE secondModifier = 0) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    BYTE before[256] = {};
    std::copy(std::begin(state), std::end(state), std::begin(before));
    for (const BYTE held : {modifier, secondModifier}) {
      if (held) state[held] = 0x80;
    }
    SetKeyboardState(state);
    pressKey(GetFocus(), key);
    SetKeyboardState(before);
  }
  static HWND focusAfter(WPARAM key, BYTE modifier = 0) {
    press(key, modifier);
    return GetFocus();
  }
  HWND control(const char* name) { return app::mainWindow().control(name).handle(); }
};

// Every control that acts on the page shown is reached, round the window from the table, in the
// page's order: the tab strip, the page's controls, the table, the buttons below it. The disabled
// cell editor, interval and track boxes and the hidden pages are passed.
TEST_F(KeyboardTest, TabAndShiftTabReachEveryControlThatActsOnEachPageInItsOrder) {
  const struct {
    int page;
    std::vector<const char*> controls;
  } pages[] = {
      {0, {app::kDraftFolderBox, app::kBrowseDraftFolderButton}},
      {1,
       {app::kSaveFolderBox, app::kBrowseSaveFolderButton, app::kOpenSaveFolderLabel,
        app::kSaveStyleList, app::kAutoSaveModeList}},
      {2, {app::kSavedTextsList, app::kSameTimeTextsList}},
  };
  for (const auto& page : pages) {
    app::mainWindow().tabControl(app::kSettingsTabs).selectTab(page.page);
    focusIn(window, table().handle());
    std::vector<HWND> order{table().handle()};
    for (int step = 0; step < 16; ++step) {
      const HWND next = focusAfter(VK_TAB);
      if (next == order.front()) break;
      order.push_back(next);
    }
    ASSERT_EQ(GetFocus(), table().handle()) << "Tab came round to the table again";
    std::vector<HWND> expected = {table().handle(), control(app::kSaveAsButton),
                                  control(app::kSaveButton), control(app::kSettingsTabs)};
    for (const char* name : page.controls) expected.push_back(control(name));
    EXPECT_EQ(order, expected) << "page " << page.page;
    // Shift+Tab from each control goes to the one before it.
    for (size_t at = 0; at < order.size(); ++at) {
      const HWND before = order[(at + order.size() - 1) % order.size()];
      focusIn(window, order[at]);
      EXPECT_EQ(focusAfter(VK_TAB, VK_SHIFT), before) << "page " << page.page << ", control " << at;
    }
  }
}

// Ctrl+Tab and Ctrl+PgDn go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one before, round
// from the last to the first, wherever the focus is; a focus on the page that goes is given to the
// tab strip.
TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysSwitchTabs) {
  auto& tabs = app::mainWindow().tabControl(app::kSettingsTabs);
  const struct {
    WPARAM key;
    bool shift;
    int from, to;
  } cases[] = {
      {VK_TAB, false, 0, 1},   {VK_TAB, false, 2, 0},   {VK_NEXT, false, 1, 2},
      {VK_NEXT, false, 2, 0},  {VK_TAB, true, 0, 2},    {VK_TAB, true, 2, 1},
      {VK_PRIOR, false, 1, 0}, {VK_PRIOR, false, 0, 2},
  };
  for (const auto& c : cases) {
    for (const char* where : {app::kSubtitleTable, app::kSettingsTabs}) {
      tabs.selectTab(c.from);
      focusIn(window, control(where));
      press(c.key, VK_CONTROL, c.shift ? VK_SHIFT : 0);
      EXPECT_EQ(tabs.selectedTab(), c.to) << "key " << c.key << (c.shift ? " with Shift" : "")
                                          << " from tab " << c.from << ", focus on " << where;
      EXPECT_EQ(GetFocus(), control(where)) << "the focus stays where it was";
      EXPECT_TRUE(IsWindowVisible(tabs.page(c.to)));
    }
  }
  tabs.selectTab(0);
  focusIn(window, control(app::kDraftFolderBox));
  press(VK_TAB, VK_CONTROL);
  EXPECT_EQ(tabs.selectedTab(), 1);
  EXPECT_EQ(GetFocus(), control(app::kSettingsTabs)) << "not on a page out of sight";
}

// Ctrl+Shift+S is Save As, wherever the focus is; Alt with a button's or a box's underlined letter
// presses the button or goes to the box.
TEST_F(KeyboardTest, CtrlShiftSIsSaveAsAndAccessKeysReachButtonsAndBoxes) {
  std::vector<std::string> asked;
  const gui::SaveFileDialog savedDialog =
      std::exchange(gui::saveFileDialog(), [&](HWND, const gui::SaveFileRequest& request) {
        asked.push_back(request.initialName);
        return std::string();
      });
  doubleClickDraft("A");
  for (const char* where : {app::kSubtitleTable, app::kDraftFolderBox}) {
    asked.clear();
    focusIn(window, control(where));
    press('S', VK_CONTROL, VK_SHIFT);
    EXPECT_EQ(asked.size(), 1u) << "Save As asked for a file name, focus on " << where;
  }
  EXPECT_EQ(textOf(control(app::kSaveAsButton)), "另存为(&A)");
  EXPECT_EQ(textOf(control(app::kSaveButton)), "保存(&S)");
  asked.clear();
  focusIn(window, table().handle());
  PostMessageW(table().handle(), WM_SYSCHAR, 'a', 1 << 29);
  pumpMessages();
  EXPECT_EQ(asked.size(), 1u) << "Alt+A pressed 另存为";
  gui::saveFileDialog() = savedDialog;
  focusIn(window, table().handle());
  PostMessageW(table().handle(), WM_SYSCHAR, 'd', 1 << 29);
  pumpMessages();
  EXPECT_EQ(GetFocus(), control(app::kDraftFolderBox)) << "Alt+D went to the draft folder box";
}

// A table without rows shows the focus where its first row would be while the keys go to it, and
// nothing without the focus.
TEST_F(KeyboardTest, AFocusedEmptyTableShowsItsFocus) {
  ASSERT_EQ(table().rowCount(), 0);
  const HWND list = table().handle();
  const auto framed = [list] {
    RECT client{}, header{};
    GetClientRect(list, &client);
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&header), 2);
    const PaintedList painted(list);
    const std::vector<bool> rows = painted.inkRows(
        {client.left, header.bottom, client.right, header.bottom + 2 * lineHeightOf(list)});
    return std::find(rows.begin(), rows.end(), true) != rows.end();
  };
  focusIn(window, control(app::kDraftFolderBox));
  EXPECT_FALSE(framed()) << "no focus, no frame";
  focusIn(window, list);
  EXPECT_TRUE(framed()) << "a frame where the first row would be";
}

// Reached by Tab, the link and the buttons act on Space and on Enter as on a click.
TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedLinkOrButton) {
  std::vector<std::string> opened;
  const gui::ShellOpener savedOpener =
      std::exchange(gui::shellOpener(), [&](std::string_view path) { opened.emplace_back(path); });
  const TempFolder saved;
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  app::mainWindow().tabControl(app::kSettingsTabs).selectTab(1);
  for (WPARAM key : {VK_SPACE, VK_RETURN}) {
    focusIn(window, control(app::kOpenSaveFolderLabel));
    press(key);
    EXPECT_EQ(opened, std::vector<std::string>{saved.text()}) << "key " << key;
    opened.clear();
  }
  gui::shellOpener() = savedOpener;

  app::mainWindow().comboBox(app::kSaveStyleList).setSelection(0);
  doubleClickDraft("A");
  for (WPARAM key : {VK_SPACE, VK_RETURN}) {
    std::filesystem::remove(saved.path() / "A.txt");
    focusIn(window, control(app::kSaveButton));
    press(key);
    EXPECT_TRUE(std::filesystem::exists(saved.path() / "A.txt")) << "key " << key;
  }
}

// F6 takes the keyboard to the draft list and back to the control that had it.
TEST_F(KeyboardTest, F6MovesToTheDraftListAndBack) {
  const HWND draftWindow = app::draftListWindow()->handle();
  for (const char* name : {app::kSubtitleTable, app::kSaveAsButton, app::kDraftFolderBox}) {
    focusIn(window, control(name));
    EXPECT_EQ(focusAfter(VK_F6), draftList().handle()) << "from " << name;
    EXPECT_EQ(GetActiveWindow(), draftWindow);
    EXPECT_EQ(focusAfter(VK_F6), control(name)) << "back";
    EXPECT_EQ(GetActiveWindow(), window);
  }
}

// The same with the user's own keyboard, from outside the process, after a click on the table.
TEST_F(KeyboardTest, F6FromTheKeyboardOutsideTheProgram) {
  const HWND draftWindow = app::draftListWindow()->handle();
  ASSERT_TRUE(xdotool(L"mousemove " + screenPoint(table().handle(), {100, 100}) + L" click 1"));
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == table().handle(); }));
  ASSERT_TRUE(xdotool(L"key F6"));
  EXPECT_TRUE(pumpUntil([&] { return GetFocus() == draftList().handle(); }));
  EXPECT_EQ(GetActiveWindow(), draftWindow);
  ASSERT_TRUE(xdotool(L"key F6"));
  EXPECT_TRUE(pumpUntil([&] { return GetFocus() == table().handle(); }));
}

// The user goes on with the keyboard where the draft opened: Down, Enter and Ctrl+S at once.
TEST_F(KeyboardTest, AfterAnImportTheFocusIsOnTheTablesFirstRow) {
  const TempFolder saved;
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  app::mainWindow().comboBox(app::kSaveStyleList).setSelection(0);
  const std::function<void()> imports[] = {
      [&] { doubleClickDraft("B"); },
      [&] {
        focusIn(app::draftListWindow()->handle(), draftList().handle());
        draftList().selectRows({draftRow("B")}, draftRow("B"));
        press(VK_RETURN);
      },
  };
  for (const auto& importB : imports) {
    focusIn(window, control(app::kSaveButton));
    importB();
    ASSERT_EQ(table().rowCount(), 3) << "B imported";
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), table().handle());
    EXPECT_EQ(table().focusedRow(), 0);
    EXPECT_EQ(table().selectedRows(), std::vector<int>{0});

    std::filesystem::remove(saved.path() / "B.txt");
    press('S', VK_CONTROL);
    EXPECT_EQ(fileBytes(saved.text() + "B.txt"), "\xEF\xBB\xBF乙一\r\n乙二\r\n乙三");
    press(VK_DOWN);
    EXPECT_EQ(table().focusedRow(), 1);
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), control(app::kCellEditor));
    EXPECT_EQ(app::mainWindow().edit(app::kCellEditor).text(), "乙二");
    press(VK_RETURN);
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
  ASSERT_EQ(table().focusedRow(), 0) << "the import focuses the first row";
  press(VK_F2);
  ASSERT_EQ(GetFocus(), control(app::kCellEditor));
  EXPECT_EQ(app::mainWindow().edit(app::kCellEditor).text(), "甲一");
  PostMessageW(GetFocus(), WM_CHAR, L'x', 1);
  press(VK_RETURN);
  EXPECT_EQ(GetFocus(), table().handle());
  EXPECT_EQ(table().cell(0, 1), "甲一x");
}

// The system's own context menu, answered with keys once it is up: a thread timer runs inside the
// menu's loop, as the loop dispatches what is not input.
struct MenuKeys {
  std::vector<std::pair<UINT, WPARAM>> keys;  // the messages posted to the open menu
  bool seen = false;
};
MenuKeys menuKeys;

BOOL CALLBACK findOpenMenu(HWND top, LPARAM found) {
  wchar_t className[16] = {};
  GetClassNameW(top, className, 16);
  if (std::wstring(className) != L"#32768" || !IsWindowVisible(top)) return TRUE;
  *reinterpret_cast<HWND*>(found) = top;
  return FALSE;
}

// At the first tick with the menu open the keys go to it; a menu still open at a later tick (a
// timer's tick comes only once the queue is empty: the keys have been taken) is closed, so that the
// test goes on to fail instead of waiting.
void CALLBACK answerTheMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findOpenMenu, reinterpret_cast<LPARAM>(&menu));
  if (!menu) {
    if (menuKeys.seen) KillTimer(nullptr, timer);
    return;  // not open yet, or closed by the keys
  }
  if (menuKeys.seen) {
    KillTimer(nullptr, timer);
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
    return;
  }
  menuKeys.seen = true;
  for (const auto& [message, key] : menuKeys.keys) PostMessageW(menu, message, key, 1);
}

class ContextMenuKeysTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::mainWindow().edit(app::kSaveFolderBox).setText(saves.text());
    app::mainWindow().comboBox(app::kSaveStyleList).setSelection(0);
    for (const char* name : {"一", "二"}) {
      drafts.writeFile(std::string(name) + "/draft_content.json", draftWithSubtitles({name}));
    }
    listDrafts(2);
  }
  // The batch the menu started, if it started one (at once, as the item is chosen), to its end.
  bool batchStartedAndSaved(HANDLE before) {
    const HANDLE finished = app::batchSaveFinished();
    if (!finished || finished == before) return false;
    return pumpUntil([finished] { return WaitForSingleObject(finished, 0) == WAIT_OBJECT_0; });
  }
  TempFolder saves;
};

// Opened from the keyboard the first item is highlighted, so Enter alone chooses it; opened by
// the mouse, "保存所选草稿(&S)" is chosen by its access key.
TEST_F(ContextMenuKeysTest, EnterChoosesTheFirstItemAfterShiftF10AndTheMenuKeyAndSChoosesIt) {
  const struct {
    const char* how;
    std::function<void()> open;
    std::pair<UINT, WPARAM> answer;
  } cases[] = {
      {"Shift+F10",
       [this] {
         BYTE state[256] = {};
         GetKeyboardState(state);
         state[VK_SHIFT] = 0x80;
         SetKeyboardState(state);
         PostMessageW(draftList().handle(), WM_SYSKEYDOWN, VK_F10, 1);
         PostMessageW(draftList().handle(), WM_SYSKEYUP, VK_F10, 0xC0000001);
         pumpMessages();
         state[VK_SHIFT] = 0;
         SetKeyboardState(state);
       },
       {WM_KEYDOWN, VK_RETURN}},
      {"the menu key",
       [this] { pressKey(draftList().handle(), VK_APPS); },
       {WM_KEYDOWN, VK_RETURN}},
      {"a right click",
       [this] {
         const POINT at = rowCentre(0);
         PostMessageW(draftList().handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
         PostMessageW(draftList().handle(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
         pumpMessages();
       },
       {WM_CHAR, L's'}},
  };
  for (const auto& c : cases) {
    for (const std::string& file : saves.names()) std::filesystem::remove(saves.path() / file);
    SetForegroundWindow(app::draftListWindow()->handle());
    SetFocus(draftList().handle());
    draftList().selectAllRows();
    menuKeys = {{c.answer}, false};
    const HANDLE before = app::batchSaveFinished();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, answerTheMenu);
    c.open();
    KillTimer(nullptr, timer);
    ASSERT_TRUE(menuKeys.seen) << c.how << ": the menu opened";
    EXPECT_TRUE(batchStartedAndSaved(before)) << c.how << ": the item was chosen";
    EXPECT_EQ(saves.names(), (std::vector<std::string>{"一.txt", "二.txt"})) << c.how;
  }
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
