#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_window.h"
#include "app/draft_listing.h"
#include "app/main_window.h"
#include "desktop/draft_list_placement.h"
#include "draft_test_drafts.h"
#include "gui/failure_barrier.h"
#include "gui/process_version.h"

namespace talvoren {

void PrintTo(const WindowOrigin& origin, std::ostream* out) {
  *out << "{" << origin.left << ", " << origin.top << "}";
}

}  // namespace talvoren

namespace talvoren::test {
namespace {

using DraftListWindowTest = DraftWindowsTest;

HWND draftListHandle() {
  return app::draftListWindow()->handle();
}

TEST_F(DraftListWindowTest, FrameHasNoTitleBarNoTaskbarButtonAndStaysOnTop) {
  const HWND list = draftListHandle();
  RECT outer;
  GetWindowRect(list, &outer);
  EXPECT_GT(outer.right - outer.left, 230) << "widened for the date column";
  EXPECT_EQ(outer.bottom - outer.top, 515);
  const LONG_PTR style = styleOf(list);
  EXPECT_NE(style & WS_CAPTION, WS_CAPTION) << "no title bar";
  EXPECT_TRUE(style & WS_DLGFRAME) << "a dialog frame";
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  const LONG_PTR extended = GetWindowLongPtrW(list, GWL_EXSTYLE);
  EXPECT_TRUE(extended & WS_EX_TOOLWINDOW) << "no taskbar button";
  EXPECT_TRUE(extended & WS_EX_TOPMOST);
  EXPECT_EQ(GetParent(list), nullptr) << "a top-level window of its own";
  EXPECT_EQ(GetWindow(list, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
}

TEST_F(DraftListWindowTest, CannotBeMovedOrClosedByTheUser) {
  const HWND list = draftListHandle();
  RECT outer;
  GetWindowRect(list, &outer);
  for (const POINT at :
       {POINT{outer.left + 115, outer.top + 2}, POINT{outer.left + 1, outer.top + 1},
        POINT{outer.left + 115, outer.top + 4}}) {
    const auto hit = SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    EXPECT_NE(hit, HTCAPTION) << "nothing to drag";
    EXPECT_NE(hit, HTCLOSE);
  }
  // Alt+F4 on the focused draft list.
  SetForegroundWindow(list);
  draftList().focus();
  PostMessageW(draftList().handle(), WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
  PostMessageW(draftList().handle(), WM_SYSKEYUP, VK_F4, 1 | (1 << 29) | (3u << 30));
  pumpMessages();
  pumpMessages();
  EXPECT_TRUE(IsWindow(list));
  EXPECT_TRUE(app::draftListWindow()->isLoaded());
}

TEST_F(DraftListWindowTest, MainWindowKeepsItsActiveLookWhileTheDraftListWindowIsActive) {
  SetActiveWindow(window);
  SetActiveWindow(draftListHandle());
  pumpMessages();
  ASSERT_EQ(GetActiveWindow(), draftListHandle());
  // The caption as drawn on the screen, near its left end.
  const HDC dc = GetWindowDC(window);
  const COLORREF caption = GetPixel(dc, 30, 10);
  ReleaseDC(window, dc);
  EXPECT_EQ(caption, GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(DraftListWindowTest, ListHasItsPlaceColumnsFontAndTheTablesLook) {
  const HWND list = draftList().handle();
  const Box box = boxIn(list, draftListHandle());
  EXPECT_EQ(box.left, 8);
  EXPECT_EQ(box.top, 8);
  EXPECT_EQ(box.height, 495);
  EXPECT_GT(box.width, 200 + draftList().columnWidth(2)) << "both columns and a scroll bar";
  const HWND subtitles = table().handle();
  // Neither keeps texts of its own. The scroll bars come and go with the rows. The draft list
  // alone keeps its selection shown without the focus: the draft the table shows.
  const LONG_PTR scrollBars = WS_HSCROLL | WS_VSCROLL;
  EXPECT_EQ(styleOf(list) & ~scrollBars, (styleOf(subtitles) & ~scrollBars) | LVS_SHOWSELALWAYS);
  EXPECT_TRUE(styleOf(list) & LVS_OWNERDATA);
  EXPECT_EQ(GetWindowLongPtrW(list, GWL_EXSTYLE), GetWindowLongPtrW(subtitles, GWL_EXSTYLE));
  EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
            SendMessageW(subtitles, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));

  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  const struct {
    const char* title;
    int width;
  } columns[] = {
      {"                 草稿列表", 200}, {"路径", 0}, {"修改时间", draftList().columnWidth(2)}};
  for (int i = 0; i < 3; ++i) {
    wchar_t title[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(toUtf8(title), columns[i].title);
    EXPECT_EQ(column.cx, columns[i].width);
  }
  LOGFONTW font{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)), sizeof font,
                         &font));
  EXPECT_EQ(toUtf8(font.lfFaceName), "微软雅黑");
  EXPECT_EQ(font.lfHeight, -14);
}

RECT workArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

int draftListWidth() {
  RECT rect;
  GetWindowRect(draftListHandle(), &rect);
  return rect.right - rect.left;
}

// Where the draft list window must stand for the main window's place now, by the rule for the
// code the process sees: inside the work area, unless the main window is minimised.
WindowOrigin expectedOrigin(int code) {
  RECT main, list;
  GetWindowRect(app::mainWindow().handle(), &main);
  GetWindowRect(draftListHandle(), &list);
  if (IsIconic(app::mainWindow().handle()))
    return draftListWindowOrigin(code, main.left, main.top, main.right - main.left);
  const RECT area = workArea();
  return draftListWindowOriginInside(code, {main.left, main.top, main.right, main.bottom},
                                     list.right - list.left, list.bottom - list.top,
                                     {area.left, area.top, area.right, area.bottom});
}

WindowOrigin draftListOrigin() {
  RECT rect;
  GetWindowRect(draftListHandle(), &rect);
  return {rect.left, rect.top};
}

// Places the draft list window as on another Windows version; the system's own afterwards.
class SeenVersion {
 public:
  SeenVersion(ULONG major, ULONG minor) {
    app::overrideOsGenerationCode(osGenerationCodeFor(major, minor));
  }
  ~SeenVersion() { app::overrideOsGenerationCode(std::nullopt); }
  SeenVersion(const SeenVersion&) = delete;
  SeenVersion& operator=(const SeenVersion&) = delete;
};

TEST_F(DraftListWindowTest, OsGenerationCodeFollowsTheVersionTheProcessSees) {
  OSVERSIONINFOW reported{};
  reported.dwOSVersionInfoSize = sizeof reported;
  ASSERT_TRUE(GetVersionExW(&reported));
  EXPECT_EQ(app::osGenerationCode(),
            osGenerationCodeFor(reported.dwMajorVersion, reported.dwMinorVersion));
  {
    SeenVersion windows7(6, 1);
    EXPECT_EQ(app::osGenerationCode(), 9);
  }
  {
    SeenVersion windows10(10, 0);
    EXPECT_EQ(app::osGenerationCode(), 12);
  }
}

// At the start the main window, centred, moves left as far as the list needs to stand against
// its right edge on the screen.
TEST_F(DraftListWindowTest, StandsBesideTheMainWindowFromTheStart) {
  RECT main, list;
  GetWindowRect(window, &main);
  GetWindowRect(draftListHandle(), &list);
  EXPECT_EQ(draftListOrigin(),
            draftListWindowOrigin(app::osGenerationCode(), main.left, main.top, 625))
      << "against the right edge";
  EXPECT_LE(list.right, workArea().right);
  EXPECT_LE(main.left, (workArea().right - 625) / 2) << "moved left, if at all";
  SetWindowPos(window, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  pumpMessages();
  ASSERT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_MINIMIZE, 0);
  GetWindowRect(window, &main);
  ASSERT_EQ(main.left, 200);
  ASSERT_EQ(main.right - main.left, 625);
  if (app::osGenerationCode() == 12) {
    EXPECT_EQ(draftListOrigin(), (WindowOrigin{820, 200}));
  } else {
    EXPECT_EQ(draftListOrigin(), (WindowOrigin{827, 195}));
  }
}

TEST_F(DraftListWindowTest, FollowsEveryMoveOfTheMainWindowForEitherCode) {
  const int width = draftListWidth();
  const struct {
    ULONG major, minor;
    int left, top;
    WindowOrigin origin;
  } moves[] = {
      {10, 0, 200, 200, {820, 200}},
      {6, 4, 40, 30, {660, 30}},
      {6, 1, 200, 200, {827, 195}},
      {5, 1, 10, 20, {637, 15}},
      // No room on the right: against the main window's left edge.
      {10, 0, 600, 100, {605 - width, 100}},
      {6, 1, 600, 100, {598 - width, 95}},
      // Above the screen: its top inside.
      {6, 5, 200, -100, {827, 0}},
  };
  for (const auto& move : moves) {
    SeenVersion seen(move.major, move.minor);
    // Dragged in steps: the draft list window follows every reported position.
    for (int step : {40, 20, 0}) {
      SetWindowPos(window, nullptr, move.left + step, move.top + step, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
      EXPECT_EQ(draftListOrigin(), expectedOrigin(app::osGenerationCode()))
          << move.major << "." << move.minor << " step " << step;
    }
    EXPECT_EQ(draftListOrigin(), move.origin) << move.major << "." << move.minor;
  }
}

TEST_F(DraftListWindowTest, FollowsTheMainWindowWhenItIsMinimisedAndRestored) {
  SetWindowPos(window, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const WindowOrigin beside = draftListOrigin();
  ShowWindow(window, SW_MINIMIZE);
  pumpMessages();
  EXPECT_EQ(draftListOrigin(), expectedOrigin(app::osGenerationCode())) << "out of sight with it";
  ShowWindow(window, SW_RESTORE);
  pumpMessages();
  EXPECT_EQ(draftListOrigin(), beside);
}

TEST_F(DraftListWindowTest, ListsTheSubFoldersWithTheirFullPaths) {
  drafts.makeFolder("A");
  drafts.makeFolder("B");
  drafts.writeFile("c.txt", "not a draft");
  drafts.writeFile("A/draft_content.json", draftWithSubtitles({"一", "二", "三"}));
  listDrafts(2);
  std::vector<std::string> names = column(draftList(), 0);
  std::vector<std::string> paths = column(draftList(), 1);
  // In the order the system gives them, which is not ours to fix.
  std::sort(names.begin(), names.end());
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B（无草稿文件）"}));
  EXPECT_EQ(paths, (std::vector<std::string>{drafts.text() + "A", drafts.text() + "B"}));
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(draftList().cell(row, 1), drafts.text() + app::draftInRow(row)->name);
  }
}

TEST_F(DraftListWindowTest, AnEmptyOrMissingDraftFolderListsNothing) {
  for (const std::string& folder : {drafts.text(), drafts.text() + "missing\\"}) {
    drafts.writeFile("c.txt", "a file, not a draft");
    app::mainWindow().edit(app::kDraftFolderBox).setText(folder);
    ASSERT_TRUE(app::loadDraftListWindow());
    ASSERT_TRUE(waitForDraftListing());
    EXPECT_EQ(draftList().rowCount(), 0) << folder;
  }
}

TEST_F(DraftListWindowTest, FolderNamesWithChineseSpacesAndEmojiAreListed) {
  const std::vector<std::string> names = {"草稿 一", "  leading spaces", "表情😀🎬", "한국어"};
  for (const std::string& name : names) drafts.makeFolder(name);
  listDrafts(names.size());
  for (const std::string& name : names) {
    const int row = draftRow(name);
    ASSERT_GE(row, 0) << name;
    EXPECT_EQ(draftList().cell(row, 1), drafts.text() + name);
  }
}

TEST_F(DraftListWindowTest, ADraftFolderWithoutTrailingBackslashIsUsedAsItIs) {
  drafts.makeFolder("proj/A");
  drafts.makeFolder("project2");
  drafts.makeFolder("other");
  app::mainWindow().edit(app::kDraftFolderBox).setText(drafts.text() + "proj");
  ASSERT_TRUE(app::loadDraftListWindow());
  ASSERT_TRUE(waitForDraftListing());
  ASSERT_EQ(draftList().rowCount(), 2);
  std::vector<std::string> paths = column(draftList(), 1);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths,
            (std::vector<std::string>{drafts.text() + "projproj", drafts.text() + "projproject2"}));
}

// Newest first, as a listing hands them over.
std::vector<ListedDraft> numberedDrafts(int count) {
  std::vector<ListedDraft> drafts;
  for (int i = 0; i < count; ++i)
    drafts.push_back({"草稿" + std::to_string(i), "D:\\" + std::to_string(i), 2'000'000'000 - i});
  return drafts;
}

// Counts the row counts the draft list is given: one per batch the interface takes.
int batchesTaken = 0;
HHOOK batchHook = nullptr;
LRESULT CALLBACK watchBatches(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == LVM_SETITEMCOUNT && sent->wParam > 0) ++batchesTaken;
  return CallNextHookEx(batchHook, code, wParam, lParam);
}

TEST_F(DraftListWindowTest, TheListingHandsItsDraftsOverInBatchesAndThenSaysItHasFinished) {
  std::string folderSeen;
  const ListedBy lister([&](const std::string& folder) {
    folderSeen = folder;
    return numberedDrafts(1000);
  });
  batchesTaken = 0;
  batchHook = SetWindowsHookExW(WH_CALLWNDPROC, watchBatches, nullptr, GetCurrentThreadId());
  app::mainWindow().edit(app::kDraftFolderBox).setText("D:\\草稿\\");
  ASSERT_TRUE(app::loadDraftListWindow());
  const bool finished = waitForDraftListing();
  UnhookWindowsHookEx(batchHook);
  ASSERT_TRUE(finished);
  EXPECT_EQ(folderSeen, "D:\\草稿\\") << "the folder box's text, handed over at the start";
  ASSERT_EQ(draftList().rowCount(), 1000);
  EXPECT_EQ(draftList().cell(0, 0), "草稿0");
  EXPECT_EQ(draftList().cell(999, 0), "草稿999");
  EXPECT_EQ(draftList().cell(999, 1), "D:\\999");
  EXPECT_GT(batchesTaken, 1) << "more than one batch";
  EXPECT_LT(batchesTaken, 1000) << "not one message per draft";
}

// The user closes the program while many drafts are still being handed over: the listing stops
// at once, and nothing of it outlives the windows.
TEST_F(DraftListWindowTest, ClosingStopsTheListingBeforeItHasFinished) {
  const ListedBy lister([](const std::string&) { return numberedDrafts(20'000); });
  ASSERT_TRUE(app::loadDraftListWindow());
  // One message at a time until the first batch is in, so that the close comes before the rest.
  MSG message;
  while (draftList().rowCount() == 0 && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  const int rowsAtClose = draftList().rowCount();
  // The thread waits for the interface to take each batch: without the stop request the wait for
  // it would never end.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(gui::runMessageLoop(), 0);
  EXPECT_EQ(app::draftListingFinished(), nullptr) << "the listing went with the window";
  EXPECT_GT(rowsAtClose, 0);
  EXPECT_LT(rowsAtClose, 20'000) << "closed while the listing was at work";
}

// A failure inside the listing thread ends the listing, not the program: the status bar says
// why, and the notice still comes.
TEST_F(DraftListWindowTest, AListingThatThrowsSaysWhyAndStillFinishes) {
  const ListedBy lister(
      [](const std::string&) -> std::vector<ListedDraft> { throw std::runtime_error("列表失败"); });
  ASSERT_TRUE(app::loadDraftListWindow());
  ASSERT_TRUE(waitForDraftListing());
  EXPECT_EQ(draftList().rowCount(), 0);
  EXPECT_EQ(app::mainWindow().statusBar(app::kStatusBar).partText(0), " 操作未完成：列表失败");
}

// A listing held up in the middle of a slow folder (a network drive): the listing thread waits
// inside one draft until the test lets it go, and counts it a wait of the interface if it is let
// go only by its own time limit. Shared with the thread, which may outlive the test.
struct SlowFolder {
  gui::OwnedHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  gui::OwnedHandle letGo{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  gui::OwnedHandle left{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::atomic<bool> heldUntilItsTimeRanOut = false;
  std::atomic<bool> askedToStop = false;
};

constexpr char kSlowFolder[] = "D:\\慢\\";

class SlowListing {
 public:
  SlowListing()
      : lister_([slow = slow_](const std::string& folder, const StopAsked& stopAsked) {
          if (folder != kSlowFolder) return numberedDrafts(3);
          SetEvent(slow->entered.get());
          if (WaitForSingleObject(slow->letGo.get(), 20000) == WAIT_TIMEOUT)
            slow->heldUntilItsTimeRanOut = true;
          slow->askedToStop = stopAsked();
          SetEvent(slow->left.get());
          return numberedDrafts(5);
        }) {}
  SlowFolder& operator*() { return *slow_; }
  SlowFolder* operator->() { return slow_.get(); }
  // Lets the listing go on and waits until it has left the slow draft.
  bool letGo() {
    SetEvent(slow_->letGo.get());
    return WaitForSingleObject(slow_->left.get(), 10000) == WAIT_OBJECT_0;
  }

 private:
  std::shared_ptr<SlowFolder> slow_ = std::make_shared<SlowFolder>();
  ListedBy lister_;
};

// The user chooses another folder while the slow one is being listed: the new folder is listed
// at once, and the slow listing, asked to stop, ends by itself and adds nothing.
TEST_F(DraftListWindowTest, AnotherFolderIsListedWithoutWaitingForTheSlowOne) {
  SlowListing slow;
  app::mainWindow().edit(app::kDraftFolderBox).setText(kSlowFolder);
  ASSERT_TRUE(app::loadDraftListWindow());
  ASSERT_EQ(WaitForSingleObject(slow->entered.get(), 10000), WAIT_OBJECT_0);
  app::mainWindow().edit(app::kDraftFolderBox).setText("D:\\快\\");
  app::startDraftListing();
  ASSERT_TRUE(waitForDraftListing());
  EXPECT_EQ(draftList().rowCount(), 3);
  ASSERT_TRUE(slow.letGo());
  EXPECT_FALSE(slow->heldUntilItsTimeRanOut) << "the interface waited for the slow listing";
  EXPECT_TRUE(slow->askedToStop);
  pumpMessages();
  EXPECT_EQ(draftList().rowCount(), 3) << "nothing of the slow listing reaches the list";
}

// The user closes the program in the middle of the slow draft: the windows go at once.
TEST_F(DraftListWindowTest, ClosingDoesNotWaitForASlowListing) {
  SlowListing slow;
  app::mainWindow().edit(app::kDraftFolderBox).setText(kSlowFolder);
  ASSERT_TRUE(app::loadDraftListWindow());
  ASSERT_EQ(WaitForSingleObject(slow->entered.get(), 10000), WAIT_OBJECT_0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(gui::runMessageLoop(), 0);
  EXPECT_FALSE(app::mainWindow().isLoaded());
  ASSERT_TRUE(slow.letGo());
  EXPECT_FALSE(slow->heldUntilItsTimeRanOut) << "closing waited for the slow listing";
  EXPECT_TRUE(slow->askedToStop);
}

}  // namespace
}  // namespace talvoren::test
