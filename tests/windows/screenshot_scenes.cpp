// The README's pictures: the program's real windows put into each scene the pictures show, one
// after the other. Not a test: run by scripts/take-screenshots.sh (make screenshots), which grabs
// the screen for each scene. For each one it prints "NAME LEFT TOP RIGHT BOTTOM" (the screen
// rectangle holding both windows) once the windows are drawn, and goes on to the next when a line
// comes on its standard input.
// Usage: screenshot_scenes DRAFT_FOLDER all|scales
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/content_choices_handlers.h"
#include "app/control_names.h"
#include "app/draft_import.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "gui/run_time.h"
#include "platform/utf16.h"
#include "settings/settings.h"
#include "windows/draft_listing_wait.h"

namespace {

using namespace talvoren;

// Drafts the script puts into the draft folder.
constexpr char kShownDraft[] = "做一碗面";
constexpr char kBilingualDraft[] = "jianying-v110-lv5.9-emoji-five-text-tracks";
constexpr const char* kSelectedDrafts[] = {"周末爬山", "旧版草稿"};
// Its third subtitle is a text of two lines.
constexpr char kTwoLineDraft[] = "周末爬山";
constexpr int kTwoLineRow = 2;

constexpr int kReadTab = 0;
constexpr int kSaveTab = 1;
constexpr int kContentTab = 2;

gui::ReportList& draftList() {
  return app::draftListWindow()->reportList(app::kDraftList);
}

int draftRow(const std::string& name) {
  for (int row = 0; row < draftList().rowCount(); ++row) {
    const ListedDraft* draft = app::draftInRow(row);
    if (draft && draft->name == name) return row;
  }
  return -1;
}

bool openDraft(const std::string& name) {
  const ListedDraft* draft = app::draftInRow(draftRow(name));
  if (!draft) return false;
  app::sharedState().currentDraftName = draft->name;
  return app::importDraft(draft->path);
}

void showTab(int tab) {
  app::mainWindow().tabControl(app::kSettingsTabs).selectTab(tab);
}

// Both windows drawn now; waiting for messages once lets the system put what was drawn on the
// screen.
BOOL CALLBACK redrawWindow(HWND window, LPARAM) {
  if (IsWindowVisible(window)) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  return TRUE;
}

// Every window of the program: both windows and a dialog over them.
void drawNow() {
  EnumThreadWindows(GetCurrentThreadId(), redrawWindow, 0);
  gui::processPendingEvents();
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
  gui::processPendingEvents();
}

// Tells the script the scene is ready and where it is; false when the script has gone.
bool scene(const char* name) {
  drawNow();
  RECT main{};
  RECT list{};
  GetWindowRect(app::mainWindow().handle(), &main);
  GetWindowRect(app::draftListWindow()->handle(), &list);
  std::printf("%s %ld %ld %ld %ld\n", name, std::min(main.left, list.left),
              std::min(main.top, list.top), std::max(main.right, list.right),
              std::max(main.bottom, list.bottom));
  std::fflush(stdout);
  std::string taken;
  return static_cast<bool>(std::getline(std::cin, taken));
}

// A text of two lines: marked in its one-line row, and both lines in the edit box that F2 opens.
bool lineBreakScenes() {
  if (!openDraft(kTwoLineDraft)) return false;
  gui::ReportList& table = app::mainWindow().reportList(app::kSubtitleTable);
  table.selectRows({kTwoLineRow}, kTwoLineRow);
  table.focus();
  PostMessageW(table.handle(), WM_KEYDOWN, VK_F2, 1);
  gui::processPendingEvents();
  if (!scene("line-breaks")) return false;
  PostMessageW(app::mainWindow().edit(app::kCellEditor).handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  gui::processPendingEvents();
  return true;
}

bool allScenes() {
  std::vector<int> rows;
  for (const char* name : kSelectedDrafts) rows.push_back(draftRow(name));
  draftList().selectRows(rows, rows.front());
  // The list shows its selection while it has the focus; no caret blinks in a box meanwhile.
  SetActiveWindow(app::draftListWindow()->handle());
  draftList().focus();
  if (!scene("draft-list")) return false;
  if (!openDraft(kShownDraft)) return false;
  if (!scene("screenshot")) return false;
  showTab(kSaveTab);
  if (!scene("save-tab")) return false;
  showTab(kContentTab);
  if (!scene("content-page")) return false;
  showTab(kReadTab);
  if (!lineBreakScenes()) return false;
  // Two tracks at the same time, merged into one row of two lines.
  app::mainWindow().comboBox(app::kSameTimeTextsList).setSelection(1);
  app::onSameTimeTextsSelected();
  if (!openDraft(kBilingualDraft)) return false;
  showTab(kReadTab);
  return scene("merged-table");
}

bool scaleScenes() {
  if (!openDraft(kShownDraft)) return false;
  if (!scene("read")) return false;
  showTab(kSaveTab);
  return scene("save");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshot_scenes DRAFT_FOLDER all|scales\n");
    return 2;
  }
  gui::initialiseRunTime();
  app::createSharedState();
  // The drafts' folder is the one the user chose at an earlier start.
  const std::string settingsPath = settingsFilePath(gui::runDirectory());
  if (!writeSetting(settingsPath, kDraftFolderSetting, toUtf8(argv[1]) + "\\").ok) return 1;
  if (!app::loadMainWindow() || !test::waitForDraftListing()) return 1;
  const bool done = std::wstring(argv[2]) == L"scales" ? scaleScenes() : allScenes();
  if (!done) std::fprintf(stderr, "screenshot_scenes: a scene could not be set up\n");
  // Closed as the user closes the program, so that its threads end with its windows.
  PostMessageW(app::mainWindow().handle(), WM_CLOSE, 0, 0);
  gui::runMessageLoop();
  return done ? 0 : 1;
}
