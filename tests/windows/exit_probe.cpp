// A stand-in for Talvoren.exe that runs the real start and exit with a watcher around them.
// Usage: exit_probe refuse|close MARKER_FILE
//        exit_probe listing MARKER_FILE DRAFT_FOLDER
//   refuse:  the main window's creation is refused, as when the system cannot create it.
//   close:   the main window is closed as soon as the loop runs.
//   listing: the draft list lists DRAFT_FOLDER, and the main window is closed once the first
//            hundred rows are in, while the listing thread is still at work; MARKER_FILE.rows
//            receives the number of rows the list had then.
// A watcher registered as an exit routine after the shutdown routine writes MARKER_FILE, noting
// whether the shared state had been released before it ran.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/shared_state.h"
#include "gui/run_time.h"
#include "platform/utf16.h"

namespace {

std::wstring markerPath;
bool refuseMainWindow = false;
std::wstring listedFolder;  // listing mode only
HHOOK hook = nullptr;
HHOOK listHook = nullptr;
int rowsSeen = 0;

void writeMarker() {
  FILE* file = _wfopen(markerPath.c_str(), L"wb");
  if (!file) return;
  std::fputs(talvoren::app::sharedStateExists() ? "before shutdown" : "after shutdown", file);
  std::fclose(file);
}

bool isWindowClass(const CBT_CREATEWNDW* create, const wchar_t* className) {
  const LPCWSTR name = create->lpcs->lpszClass;
  return !IS_INTRESOURCE(name) && std::wcscmp(name, className) == 0;
}

void writeRowsAtClose(LRESULT rows) {
  FILE* file = _wfopen((markerPath + L".rows").c_str(), L"wb");
  if (!file) return;
  std::fprintf(file, "%lld", static_cast<long long>(rows));
  std::fclose(file);
}

// Sees every message sent to the windows of this thread: the draft list is told its row count
// once per batch of the listing.
LRESULT CALLBACK watchRows(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == LVM_SETITEMCOUNT && rowsSeen < 100 &&
      (rowsSeen = static_cast<int>(sent->wParam)) >= 100) {
    const HWND main = FindWindowW(L"TalvorenMainWindow", nullptr);
    writeRowsAtClose(static_cast<LRESULT>(sent->wParam));
    PostMessageW(main, WM_CLOSE, 0, 0);
  }
  return CallNextHookEx(listHook, code, wParam, lParam);
}

void CALLBACK closeMainWindow(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (const HWND window = FindWindowW(L"TalvorenMainWindow", nullptr)) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
}

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
  const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
  if (code == HCBT_CREATEWND && isWindowClass(create, L"TalvorenMainWindow")) {
    // By now main has registered its shutdown routine: the watcher runs after it, if at all.
    talvoren::gui::registerExitRoutine(writeMarker);
    if (refuseMainWindow) return 1;
    if (listedFolder.empty()) SetTimer(nullptr, 0, 0, closeMainWindow);
  } else if (code == HCBT_CREATEWND && isWindowClass(create, L"TalvorenDraftListWindow") &&
             !listedFolder.empty()) {
    // The listing starts as the draft list window is created, from the folder box's text, which
    // ends with a backslash as a draft folder does.
    using namespace talvoren;
    app::mainWindow().edit(app::kDraftFolderBox).setText(toUtf8(listedFolder) + "\\");
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  const bool listing = argc == 4 && std::wcscmp(argv[1], L"listing") == 0;
  if (argc != 3 && !listing) return 2;
  refuseMainWindow = std::wcscmp(argv[1], L"refuse") == 0;
  markerPath = argv[2];
  if (listing) {
    listedFolder = argv[3];
    listHook = SetWindowsHookExW(WH_CALLWNDPROC, watchRows, nullptr, GetCurrentThreadId());
  }
  hook = SetWindowsHookExW(WH_CBT, watchCreation, nullptr, GetCurrentThreadId());
  return talvoren::gui::finishProgram(talvoren::app::main());
}
