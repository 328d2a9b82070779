#pragma once

#include <windows.h>

#include <cstdio>
#include <ostream>
#include <source_location>
#include <string>
#include <vector>

#include "gui/form_table.h"
#include "gui/run_time.h"
#include "platform/file_bytes.h"
#include "platform/owned_handle_win.h"
#include "platform/utf16.h"
#include "posted_mouse.h"

namespace talvoren::test {

// Reading controls back through their handles, as another program would.

inline std::string textOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return toUtf8(text);
}

// A window's place in the client coordinates of `top`: left, top, width, height.
struct Box {
  int left, top, width, height;
  bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& box, std::ostream* out) {
  *out << "{" << box.left << ", " << box.top << ", " << box.width << ", " << box.height << "}";
}

inline Box boxIn(HWND window, HWND top) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A window standing in for the draft list window, which arrives with the draft list.
inline gui::WindowSpec draftListStandIn() {
  return {.className = L"TalvorenDraftListStandIn",
          .outerWidth = 230,
          .outerHeight = 515,
          .style = WS_POPUP | WS_DLGFRAME | WS_VISIBLE,
          .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW};
}

inline LONG_PTR styleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

inline void pumpMessages() {
  gui::processPendingEvents();
}

// A left click as the mouse gives it: press and release at a client point of `window`.
inline void click(HWND window, POINT point) {
  postClick(window, point);
  pumpMessages();
}

inline void doubleClick(HWND window, POINT point) {
  postDoubleClick(window, point);
  pumpMessages();
}

inline void pressKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  pumpMessages();
}

// A key pressed on `window` with `modifier` (VK_CONTROL, VK_SHIFT) held, as the thread's key state
// says. F10 comes as a system key, as the keyboard gives it.
inline void pressKeyWith(HWND window, BYTE modifier, WPARAM key) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[modifier] = 0x80;
  SetKeyboardState(state);
  const bool system = key == VK_F10;
  PostMessageW(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
  PostMessageW(window, system ? WM_SYSKEYUP : WM_KEYUP, key, 0xC0000001);
  pumpMessages();
  state[modifier] = 0;
  SetKeyboardState(state);
}

// The user moves a drop-down list to another item with the arrow keys; false when it did not get
// there.
inline bool chooseWithKeys(HWND combo, int index) {
  const int from = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  SetFocus(combo);
  const WPARAM key = index > from ? VK_DOWN : VK_UP;
  for (int step = from; step != index; step += index > from ? 1 : -1) pressKey(combo, key);
  return SendMessageW(combo, CB_GETCURSEL, 0, 0) == index;
}

// How long a wait goes on before it gives up: far beyond what any step takes on a loaded machine,
// so that only an event that never comes ends it, as a failure of the test that waited.
inline constexpr ULONGLONG kLongestWaitMs = 60000;

// Pumps messages until `done` holds: false once kLongestWaitMs has gone by without it, so that a
// lost event fails its own test instead of holding the rest of the run until its time limit. It
// looks again after each message, and every tenth of a second for what other threads change
// without one. A wait that goes on says where, and so does one that gives up.
template <typename Condition>
bool pumpUntilWithin(ULONGLONG longestMs, Condition done,
                     std::source_location where = std::source_location::current()) {
  const ULONGLONG start = GetTickCount64();
  ULONGLONG noteAt = start + 10000;
  while (!done()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    gui::processPendingEvents();
    const ULONGLONG now = GetTickCount64();
    if (now - start >= longestMs) {
      std::fprintf(stderr, "gave up waiting at %s:%u\n", where.file_name(),
                   static_cast<unsigned>(where.line()));
      return done();
    }
    if (now >= noteAt) {
      std::fprintf(stderr, "still waiting at %s:%u\n", where.file_name(),
                   static_cast<unsigned>(where.line()));
      noteAt += 30000;
    }
  }
  return true;
}

template <typename Condition>
bool pumpUntil(Condition done, std::source_location where = std::source_location::current()) {
  return pumpUntilWithin(kLongestWaitMs, done, where);
}

// Starts a shell script on the Linux side, through Wine's start.exe rather than from this process:
// a Linux program that Wine starts gives its starter no handles (Wine 10 hands back whatever its
// stack held, and closing those closed this process's own output).
inline bool startLinuxShell(const std::wstring& script) {
  std::wstring command = L"start.exe /unix /bin/sh -c \"" + script + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION starter{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &starter)) {
    return false;
  }
  const OwnedHandle process(starter.hProcess), thread(starter.hThread);
  DWORD exitCode = 1;
  WaitForSingleObject(process.get(), INFINITE);
  GetExitCodeProcess(process.get(), &exitCode);
  return exitCode == 0;
}

// Runs a shell script on the Linux side and returns once it has ended, with whether it ended
// well: its status is written beside the Linux root's temporary files and renamed into place.
inline bool runOnLinux(const std::wstring& script) {
  wchar_t ended[MAX_PATH];
  if (!GetTempFileNameW(L"Z:\\tmp", L"lnx", 0, ended)) return false;
  std::wstring endedOnLinux = ended + 2;  // "Z:" is the Linux root
  for (wchar_t& c : endedOnLinux) c = c == L'\\' ? L'/' : c;
  const std::wstring wrapped = L"{ " + script + L"; }; echo $? >" + endedOnLinux + L".part; mv " +
                               endedOnLinux + L".part " + endedOnLinux;
  bool done = startLinuxShell(wrapped);
  if (done) {
    // A file still empty is one whose status is to come.
    pumpUntil([&] { return !fileBytes(toUtf8(ended)).empty(); });
    done = fileBytes(toUtf8(ended)) == "0\n";
  }
  DeleteFileW(ended);
  return done;
}

// Runs xdotool, which sends its input through the X server as a user's mouse and keyboard do,
// and returns once it has ended, with whether it did all it was asked.
// On a bare X display Win32 screen coordinates are X coordinates.
inline bool xdotool(const std::wstring& arguments) {
  return runOnLinux(L"/usr/bin/xdotool " + arguments);
}

// The Linux path of a Windows path, as Wine maps its drives; "" where it has none.
inline std::wstring linuxPathOf(const std::wstring& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  char* name = unixName ? unixName(path.c_str()) : nullptr;
  if (!name) return {};
  const std::wstring onLinux = toUtf16(name);
  HeapFree(GetProcessHeap(), 0, name);
  return onLinux;
}

// A symbolic link at `link` to `target`, made on the Linux side: Wine makes none itself, and
// follows those it finds as a Windows program follows a link.
inline bool makeLinuxLink(const std::wstring& target, const std::wstring& link) {
  const std::wstring from = linuxPathOf(target), at = linuxPathOf(link);
  return !from.empty() && !at.empty() && runOnLinux(L"ln -s '" + from + L"' '" + at + L"'");
}

inline std::wstring screenPoint(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return std::to_wstring(client.x) + L" " + std::to_wstring(client.y);
}

}  // namespace talvoren::test
