/*
 * Keeps the process-wide run-time state for the user-interface thread and runs its message loop.
 * initialiseRunTime records that thread and enters OLE. Forms call noteWindowLoaded and
 * noteWindowGone, and the last window gone posts WM_QUIT, which ends runMessageLoop. Both loops
 * pass every message through dispatch, which offers key messages to shortcuts and the dialog
 * manager before translating them. Exit routines gather in registration order and run once in
 * finishProgram, which also leaves OLE; fatalError drops them and ends the process.
 */
#include "gui/run_time.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <vector>

#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

struct RunTimeState {
  DWORD userInterfaceThread = 0;
  bool oleEntered = false;
  int loadedWindows = 0;
  std::vector<ExitRoutine> exitRoutines;
};

RunTimeState& state() {
  static RunTimeState instance;
  return instance;
}

std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut: a 300-character path in 260 slots
    // doubles the buffer to 520 and asks again.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

void initialiseRunTime() {
  RunTimeState& s = state();
  // A second call keeps the earlier result, so finishProgram leaves OLE only when it was entered.
  if (!s.oleEntered) s.oleEntered = SUCCEEDED(OleInitialize(nullptr));
  s.userInterfaceThread = GetCurrentThreadId();
  SetCurrentDirectoryW(toUtf16(runDirectory()).c_str());
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
}

bool isUserInterfaceThread() {
  return GetCurrentThreadId() == state().userInterfaceThread;
}

// A dialog of the system's that runs in our loop (Find, Replace): the class every dialog has.
bool isModelessDialog(HWND window) {
  constexpr ULONG_PTR kDialogClassAtom = 32770;
  return GetClassLongPtrW(window, GCW_ATOM) == kDialogClassAtom;
}

// Key messages first go to the window's shortcuts, then to the dialog manager, which moves the
// focus on Tab and Shift+Tab among the controls of a form (and through its tab pages) or of a
// dialog that runs in this loop.
bool handledAsDialogKey(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  // Dialogs that run in this loop get only the dialog manager, with no shortcuts and no Tab offer.
  if (root && isModelessDialog(root)) return IsDialogMessageW(root, &message);
  if (!root || !(GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return false;
  if (const auto shortcuts = static_cast<HACCEL>(GetPropW(root, kShortcutsProperty))) {
    if (TranslateAcceleratorW(root, shortcuts, &message)) return true;
  }
  // GetKeyState is negative while a key is down, so only plain Tab or Shift+Tab is offered, not
  // Ctrl+Tab or Alt+Tab.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0) {
    // A control that takes Tab as input (a multi-line box) keeps it.
    const auto wants = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam,
                                    reinterpret_cast<LPARAM>(&message));
    if (!(wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) &&
        SendMessageW(root, kTabKeyMessage, GetKeyState(VK_SHIFT) < 0, 0))
      return true;
  }
  return IsDialogMessageW(root, &message);
}

void dispatch(MSG& message) {
  if (handledAsDialogKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runMessageLoop() {
  // Without a loaded window nothing would post WM_QUIT and the loop would not end, so it answers 0
  // at once.
  if (state().loadedWindows == 0) return 0;
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW answers 0 for WM_QUIT, whose wParam carries the code given to PostQuitMessage,
    // and -1 on failure.
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) fatalError();
    dispatch(message);
  }
}

void processPendingEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The loop below us must still see it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

void registerExitRoutine(ExitRoutine routine) {
  auto& routines = state().exitRoutines;
  if (std::find(routines.begin(), routines.end(), routine) == routines.end()) {
    routines.push_back(routine);
  }
}

int finishProgram(int exitCode) {
  RunTimeState& s = state();
  // The list is moved out before it runs. A routine that registers another during the exit adds to
  // the emptied list, which is not run here.
  const std::vector<ExitRoutine> routines = std::move(s.exitRoutines);
  s.exitRoutines.clear();
  for (ExitRoutine routine : routines) routine();
  if (s.oleEntered) {
    OleUninitialize();
    s.oleEntered = false;
  }
  return exitCode;
}

void fatalError() {
  state().exitRoutines.clear();
  ExitProcess(static_cast<UINT>(-1));
}

std::string runDirectory() {
  const std::wstring path = modulePath();
  const size_t slash = path.find_last_of(L"\\/");
  return toUtf8(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

std::string executableFileName() {
  const std::wstring path = modulePath();
  const size_t slash = path.find_last_of(L"\\/");
  return toUtf8(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

int loadedWindowCount() {
  return state().loadedWindows;
}

void noteWindowLoaded() {
  ++state().loadedWindows;
}

void noteWindowGone() {
  // The count reaching zero posts WM_QUIT with code 0, and runMessageLoop returns that code.
  if (--state().loadedWindows == 0) PostQuitMessage(0);
}

}  // namespace talvoren::gui
