#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <shlobj.h>
#include "app/control_names.h"
#include "app/draft_list_window.h"
#include "app/list_hit_test.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "desktop/start_rules.h"
#include "fresh_run_directory.h"

#include "gui/run_time.h"
#include "platform/utf16.h"
#include "window_probe.h"

namespace talvoren::app {
namespace {

using test::Box;
using test::boxIn;
using test::styleOf;
using test::textOf;

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    gui::initialiseRunTime();
    if (!sharedStateExists()) createSharedState();
    ASSERT_TRUE(loadMainWindow());
    window = mainWindow().handle();
  }
  void TearDown() override {
    if (!mainWindow().isLoaded()) return;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(gui::runMessageLoop(), 0);
  }
  HWND control(const char* name) { return mainWindow().control(name).handle(); }

  test::FreshRunDirectory runDirectory;
  HWND window = nullptr;
};

// The default draft folder worked out here from the local application data folder as the older
// shell call gives it, so that the program's own look-up is not what the test checks it against.
std::string expectedDefaultDraftFolder() {
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(
          SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
    return {};
  }
  return toUtf8(appData) + "\\JianyingPro\\User Data\\Projects\\com.lveditor.draft\\";
}

TEST_F(MainWindowTest, FrameSizesCentredTopmostWithoutMenu) {
  RECT outer;
  GetWindowRect(window, &outer);
  const int height = outer.bottom - outer.top;
  EXPECT_EQ(outer.right - outer.left, 625);
  // 515 high, unless the system's status bar is taller than the room below the buttons (as
  // under Wine 10): then the window grows just enough for the bar to cover nothing.
  if (height != 515) {
    EXPECT_GT(height, 515);
    const Box bar = boxIn(control(kStatusBar), window);
    const Box save = boxIn(control(kSaveButton), window);
    EXPECT_EQ(bar.top, save.top + save.height) << "grown by no more than the bar needs";
  }
  // Centred in the work area, or moved left just enough for the draft list to stand beside it
  // inside the work area.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int centred = (work.left + work.right - 625) / 2;
  if (outer.left != centred) {
    EXPECT_LT(outer.left, centred);
    ASSERT_NE(app::draftListWindow(), nullptr) << "moved without a draft list to make room for";
    RECT list{};
    GetWindowRect(app::draftListWindow()->handle(), &list);
    EXPECT_EQ(list.right, work.right);
  }
  EXPECT_EQ(outer.top, (work.top + work.bottom - height) / 2);

  const LONG_PTR style = styleOf(window);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX) << "maximisable";
  EXPECT_TRUE(style & WS_THICKFRAME) << "resizable";
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "taskbar button";
  EXPECT_EQ(GetMenu(window), nullptr);
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
}

// Places in the window's client pixels: a control in a group box sits at the group box's place
// plus its own, and a group box on a tab page at the tab control's place plus its own.
TEST_F(MainWindowTest, EveryControlSitsAtItsPlace) {
  const struct {
    const char* name;
    Box box;
  } places[] = {
      {kSettingsTabs, {8, 8, 605, 100}},
      {kSubtitleTable, {8, 110, 605, 300}},
      {kCellEditor, {8, 416, 395, 47}},
      {kSaveAsButton, {408, 425, 110, 40}},
      {kSaveButton, {518, 425, 95, 40}},
      {kDraftFolderGroup, {16, 40, 590, 64}},
      {kDraftFolderBox, {24, 63, 546, 25}},
      {kBrowseDraftFolderButton, {570, 63, 25, 25}},
      {kSaveFolderGroup, {16, 40, 288, 64}},
      {kSaveFolderBox, {21, 63, 176, 25}},
      {kBrowseSaveFolderButton, {197, 63, 25, 25}},
      {kOpenSaveFolderLabel, {224, 63, 72, 24}},
      {kSaveStyleGroup, {305, 40, 144, 64}},
      {kAutoSaveGroup, {452, 40, 156, 64}},
      {kIntervalLabel, {467, 80, 55, 24}},  // ends where its box begins
      {kIntervalBox, {522, 80, 36, 20}},
      {kIntervalUnitLabel, {560, 82, 24, 20}},
  };
  for (const auto& place : places) {
    EXPECT_EQ(boxIn(control(place.name), window), place.box) << place.name;
  }
  // A drop-down list's height is that of its selection field, which follows its font.
  const struct {
    const char* name;
    int left, top, width;
  } lists[] = {{kSaveStyleList, 320, 63, 124}, {kAutoSaveModeList, 467, 55, 120}};
  for (const auto& list : lists) {
    const Box box = boxIn(control(list.name), window);
    EXPECT_EQ(box.left, list.left) << list.name;
    EXPECT_EQ(box.top, list.top) << list.name;
    EXPECT_EQ(box.width, list.width) << list.name;
  }
}

TEST_F(MainWindowTest, ControlsCarryTheirTextsAndInitialState) {
  const struct {
    const char* name;
    std::string text;
    bool enabled;
  } controls[] = {
      {kCellEditor, "", false},
      // With their access keys: Alt and the letter presses the button or goes to the box.
      {kSaveAsButton, "另存为(&A)", true},
      {kSaveButton, "保存(&S)", true},
      {kDraftFolderGroup, "草稿路径(&D)：", true},
      {kBrowseDraftFolderButton, "...", true},
      {kSaveFolderGroup, "保存路径(&P)：", true},
      // With no settings stored, the start sequence gives the save folder and the interval their
      // defaults, and only the timed mode enables the interval box.
      {kSaveFolderBox, gui::runDirectory() + "\\字幕保存\\", true},
      {kBrowseSaveFolderButton, "...", true},
      {kOpenSaveFolderLabel, "打开保存路径", true},
      {kSaveStyleGroup, "保存样式(&T)：", true},
      {kAutoSaveGroup, "自动保存模式(&M)：", true},
      {kIntervalLabel, "时间间隔：", true},
      {kIntervalBox, "10", false},
      {kIntervalUnitLabel, "s/次", true},
  };
  for (const auto& c : controls) {
    EXPECT_EQ(textOf(control(c.name)), c.text) << c.name;
    EXPECT_EQ(IsWindowEnabled(control(c.name)) != FALSE, c.enabled) << c.name;
  }
  const struct {
    const char* name;
    bool readOnly;
  } edits[] = {
      {kDraftFolderBox, true}, {kSaveFolderBox, true}, {kCellEditor, false}, {kIntervalBox, false}};
  for (const auto& edit : edits) {
    EXPECT_EQ((styleOf(control(edit.name)) & ES_READONLY) != 0, edit.readOnly) << edit.name;
    EXPECT_TRUE(GetWindowLongPtrW(control(edit.name), GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
        << edit.name << " has a border";
  }
  EXPECT_EQ(mainWindow().timer(kAutoSaveTimer).period(), 0);
  // With no settings stored: the default draft folder.
  EXPECT_EQ(textOf(control(kDraftFolderBox)), expectedDefaultDraftFolder());
  EXPECT_TRUE(IsWindowEnabled(control(kDraftFolderBox)));
}

TEST_F(MainWindowTest, FoldersCannotBeTypedInto) {
  for (const char* name : {kDraftFolderBox, kSaveFolderBox}) {
    const HWND box = control(name);
    const std::string before = textOf(box);
    SetFocus(box);
    test::pressKey(box, 'A');
    SendMessageW(box, WM_CHAR, L'x', 1);
    SendMessageW(box, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(box), before) << name;
  }
}

TEST_F(MainWindowTest, TypingFromOutsideLeavesTheDraftFolderBoxUnchanged) {
  const HWND box = control(kDraftFolderBox);
  const std::string before = textOf(box);
  ASSERT_TRUE(test::xdotool(L"mousemove " + test::screenPoint(box, {10, 10}) +
                            L" click 1 type --delay 30 abc"));
  EXPECT_TRUE(test::pumpUntil([&] { return GetFocus() == box; })) << "the click reached it";
  EXPECT_EQ(textOf(box), before);
}

TEST_F(MainWindowTest, DropDownListsHoldTheirItemsWithTheDefaultsSelected) {
  const struct {
    const char* name;
    std::vector<std::string> items;
    int selection;  // with no settings stored: SubRip, and no automatic saving
  } lists[] = {{kSaveStyleList,
                {"纯文本(*.txt)", "字幕(*.srt)", "WebVTT(*.vtt)", "ASS(*.ass)", "LRC(*.lrc)",
                 "JSON(*.json)"},
                1},
               {kAutoSaveModeList, {"关闭自动保存", "首次读取保存", "定时自动保存"}, 0}};
  for (const auto& list : lists) {
    const HWND combo = control(list.name);
    EXPECT_EQ(styleOf(combo) & 3, CBS_DROPDOWNLIST) << list.name << ": no typing";
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(list.items.size()));
    for (size_t i = 0; i < list.items.size(); ++i) {
      wchar_t item[64] = {};
      SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
      EXPECT_EQ(toUtf8(item), list.items[i]) << list.name;
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), list.selection) << list.name;
  }
}

TEST_F(MainWindowTest, FontsHaveTheirFacesAndCharacterHeights) {
  const struct {
    const char* name;
    const char* face;
    int height;
    bool bold;
  } fonts[] = {
      {kSettingsTabs, "", 17, false},
      {kSubtitleTable, "微软雅黑", 14, false},
      {kCellEditor, "", 16, false},
      {kSaveAsButton, "", 19, false},
      {kSaveButton, "", 19, false},
      {kDraftFolderGroup, "宋体", 16, false},
      {kBrowseDraftFolderButton, "MS Shell Dlg", 12, false},  // the dialog font, readable
      {kSaveFolderGroup, "宋体", 16, false},
      {kSaveFolderBox, "", 15, false},
      {kBrowseSaveFolderButton, "MS Shell Dlg", 12, false},
      {kSaveStyleGroup, "宋体", 15, false},
      {kSaveStyleList, "宋体", 15, false},
      {kAutoSaveGroup, "宋体", 15, false},
      {kAutoSaveModeList, "宋体", 15, false},
  };
  for (const auto& font : fonts) {
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control(font.name), WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    ASSERT_TRUE(GetObjectW(handle, sizeof logical, &logical)) << font.name;
    EXPECT_EQ(toUtf8(logical.lfFaceName), font.face) << font.name;
    EXPECT_EQ(logical.lfHeight, -font.height) << font.name;
    EXPECT_EQ(logical.lfWeight >= FW_BOLD, font.bold) << font.name;
    EXPECT_EQ(logical.lfCharSet, GB2312_CHARSET) << font.name;
  }
}

// The colours the control paints, as it paints them on the screen, counted by colour.
std::map<COLORREF, int> paintedColours(HWND control) {
  RECT box{};
  GetClientRect(control, &box);
  const HDC screen = GetDC(control);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right, box.bottom);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  std::map<COLORREF, int> colours;
  for (int y = 0; y < box.bottom; ++y) {
    for (int x = 0; x < box.right; ++x) ++colours[GetPixel(dc, x, y)];
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(control, screen);
  return colours;
}

// A link: its text drawn light blue on the page's own colour, under a hand cursor.
TEST_F(MainWindowTest, OpenSaveFolderLinkIsLightBlueTextWithAHandCursor) {
  mainWindow().tabControl(kSettingsTabs).selectTab(1);
  const HWND link = control(kOpenSaveFolderLabel);
  const std::map<COLORREF, int> colours = paintedColours(link);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_TRUE(colours.contains(face)) << "the background";
  EXPECT_TRUE(colours.contains(RGB(121, 191, 255))) << "the text";
  int others = 0;
  for (const auto& [colour, count] : colours) others += colour == face ? 0 : count;
  EXPECT_GT(others, 0);
  EXPECT_LT(others, colours.at(face)) << "text on a background, no frame or face of a button";

  SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

// The record the list fills when asked what lies under a point: the row and column of each cell.
TEST_F(MainWindowTest, HitTestsFindTheRowAndColumnUnderAPoint) {
  showRows({{"00:00:01,000 --> 00:00:02,000", "一"}, {"00:00:03,000 --> 00:00:04,000", "二"}});
  const HWND table = control(kSubtitleTable);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      RECT cell{};
      cell.top = column;
      cell.left = LVIR_BOUNDS;
      ASSERT_TRUE(SendMessageW(table, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                               reinterpret_cast<LPARAM>(&cell)));
      HitRecord hit;
      hit.x = column == 0 ? cell.left + 5 : (cell.left + cell.right) / 2;
      hit.y = (cell.top + cell.bottom) / 2;
      subItemHitTest(table, hit);
      EXPECT_EQ(hit.item, row) << row << ", " << column;
      EXPECT_EQ(hit.subItem, column) << row << ", " << column;
      EXPECT_NE(hit.flags & LVHT_ONITEM, 0u);
    }
  }
  RECT client{};
  GetClientRect(table, &client);
  HitRecord below;
  below.x = 20;
  below.y = client.bottom - 2;
  subItemHitTest(table, below);
  EXPECT_EQ(below.item, -1) << "under the last row";
}

TEST_F(MainWindowTest, SubtitleTableHasItsColumnsAndLook) {
  const HWND list = control(kSubtitleTable);
  const LONG_PTR style = styleOf(list);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_FALSE(style & LVS_NOCOLUMNHEADER);
  EXPECT_FALSE(style & LVS_NOSORTHEADER) << "header items are clickable";
  EXPECT_FALSE(style & LVS_SHOWSELALWAYS) << "selection hidden without focus";
  EXPECT_FALSE(style & LVS_SINGLESEL) << "several rows selectable";
  EXPECT_FALSE(style & LVS_EDITLABELS);
  EXPECT_FALSE(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING));
  const auto extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB),
            LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
  EXPECT_FALSE(extended & LVS_EX_CHECKBOXES);

  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  const struct {
    const char* title;
  } columns[] = {{"                    时间"}, {"字幕"}, {"轨道"}};
  for (int i = 0; i < 3; ++i) {
    wchar_t title[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = title;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(toUtf8(title), columns[i].title);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  }
  // Sized to the time text in the list's font; the three columns share the table's client area.
  const gui::ReportList& table = mainWindow().reportList(kSubtitleTable);
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_EQ(table.columnWidth(0) + table.columnWidth(1) + table.columnWidth(2), client.right);
  EXPECT_GE(table.columnWidth(1), 300) << "the text column stays the widest";
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(MainWindowTest, StatusBarRunsAlongTheBottomWithThreeParts) {
  const HWND bar = control(kStatusBar);
  RECT client;
  GetClientRect(window, &client);
  const Box box = boxIn(bar, window);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.width, client.right);
  EXPECT_EQ(box.top + box.height, client.bottom);

  int edges[4] = {};
  ASSERT_EQ(SendMessageW(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 3);
  EXPECT_EQ(edges[2], client.right) << "sized to their texts and the window: see KeyboardTest";

  // The test prefix holds no editor's draft folder: the first start says what to do.
  EXPECT_EQ(mainWindow().statusBar(kStatusBar).partText(0), kNoDraftFolderFoundStatus);
  // The start sequence appends the version to the first text of part 1.
  EXPECT_TRUE(mainWindow().statusBar(kStatusBar).partText(1).starts_with("版本号 Ver"));
  EXPECT_FALSE(mainWindow().statusBar(kStatusBar).partText(2).empty()) << "a credit";
}

// A save folder too long for its box shows its end, where the folder's own name is, and the whole
// path as the box's tip; the status bar's first part has its whole text as its tip.
TEST_F(MainWindowTest, LongTextsShowTheirEndOrTheWholeAsATip) {
  std::string path = "C:\\";
  path += std::string(40, 'x');
  path += "\\一个很长的保存文件夹名字\\字幕保存\\";
  mainWindow().edit(kSaveFolderBox).setText(path);
  const HWND box = control(kSaveFolderBox);
  EXPECT_GT(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled to its end";
  EXPECT_EQ(mainWindow().edit(kSaveFolderBox).toolTip(), path);
  std::string status = " ";
  status += path;
  status += "  保存失败：";
  status += std::string(60, 'y');
  showStatusText(status);
  EXPECT_EQ(mainWindow().statusBar(kStatusBar).partTip(0), status);
}

TEST_F(MainWindowTest, TabsShowTheReadPageFirstAndSwitchOnAClick) {
  const HWND tab = control(kSettingsTabs);
  ASSERT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  const char* captions[] = {"读取", "保存", "内容"};
  for (int i = 0; i < 3; ++i) {
    wchar_t caption[16] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 16;
    SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(toUtf8(caption), captions[i]);
  }
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(control(kDraftFolderBox)));
  EXPECT_FALSE(IsWindowVisible(control(kSaveFolderBox)));

  RECT saveTab;
  SendMessageW(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&saveTab));
  test::click(tab, {(saveTab.left + saveTab.right) / 2, (saveTab.top + saveTab.bottom) / 2});
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(IsWindowVisible(control(kDraftFolderBox)));
  for (const char* name :
       {kSaveFolderBox, kOpenSaveFolderLabel, kSaveStyleList, kAutoSaveModeList, kIntervalBox}) {
    EXPECT_TRUE(IsWindowVisible(control(name))) << name;
  }

  RECT readTab;
  SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&readTab));
  // The user's own click, from outside the process.
  ASSERT_TRUE(test::xdotool(L"mousemove " +
                            test::screenPoint(tab, {(readTab.left + readTab.right) / 2,
                                                    (readTab.top + readTab.bottom) / 2}) +
                            L" click 1"));
  EXPECT_TRUE(test::pumpUntil([&] { return SendMessageW(tab, TCM_GETCURSEL, 0, 0) == 0; }));
  EXPECT_TRUE(IsWindowVisible(control(kDraftFolderBox)));
  EXPECT_FALSE(IsWindowVisible(control(kSaveFolderBox)));
}

// The caption's colour near its left end, as drawn on the screen.
COLORREF captionColour(HWND window) {
  const HDC dc = GetWindowDC(window);
  const COLORREF colour = GetPixel(dc, 30, 10);
  ReleaseDC(window, dc);
  return colour;
}

TEST_F(MainWindowTest, KeepsItsActiveLookWhileTheDraftListWindowIsActive) {
  // Some Wine builds leave the frame of a window with a sizing border to the display's window
  // manager (there is none here) and draw no caption for it: the window's own drawing is clipped
  // to its client area. There the look cannot be seen, only on Windows and on other Wine builds.
  {
    const HDC dc = GetWindowDC(window);
    RECT drawn{};
    GetClipBox(dc, &drawn);
    ReleaseDC(window, dc);
    if (drawn.top > 10) GTEST_SKIP() << "this Wine draws no caption for a sizable window";
  }
  auto standIn = std::make_unique<gui::Form>(test::draftListStandIn());
  ASSERT_TRUE(standIn->load());
  const HWND draftList = standIn->handle();
  adoptDraftListWindow(std::move(standIn));
  gui::Form stranger{test::draftListStandIn()};
  ASSERT_TRUE(stranger.load());

  SetActiveWindow(window);
  SetActiveWindow(draftList);
  test::pumpMessages();
  ASSERT_EQ(GetActiveWindow(), draftList);
  EXPECT_EQ(captionColour(window), GetSysColor(COLOR_ACTIVECAPTION));

  SetActiveWindow(stranger.handle());
  test::pumpMessages();
  EXPECT_EQ(captionColour(window), GetSysColor(COLOR_INACTIVECAPTION)) << "any other window";
  stranger.destroy();
}

}  // namespace
}  // namespace talvoren::app
