#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "platform/owned_handle_win.h"

namespace talvoren::test {

// A message to another process's window. The wait is bounded, so that a child that hangs fails the
// test instead of hanging it.
inline std::optional<LRESULT> sendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

// The first child window of `parent` of the class `className` and, unless it is null, the
// text `text`.
inline HWND childWindow(HWND parent, const wchar_t* className, const wchar_t* text = nullptr) {
  struct Search {
    const wchar_t* className;
    const wchar_t* text;
    HWND found = nullptr;
  } search{className, text};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM param) -> BOOL {
        auto& wanted = *reinterpret_cast<Search*>(param);
        wchar_t seenClass[64] = {};
        wchar_t seenText[64] = {};
        GetClassNameW(window, seenClass, 64);
        GetWindowTextW(window, seenText, 64);
        if (lstrcmpiW(seenClass, wanted.className) != 0) return TRUE;
        if (wanted.text && lstrcmpW(seenText, wanted.text) != 0) return TRUE;
        wanted.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A program of this build started as a child process and watched from outside, as the desktop
// sees it: its windows found by class, their state read with messages.
class ChildProgram {
 public:
  // Started in `folder`, as Explorer starts a program the user opens there.
  ChildProgram(std::wstring commandLine, const std::wstring& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.c_str(), &startup, &started)) {
      process_.reset(started.hProcess);
      thread_.reset(started.hThread);
      processId_ = started.dwProcessId;
    }
  }
  // A child still running here is ended, so that a failed test leaves nothing behind.
  ~ChildProgram() {
    if (!started()) return;
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.get(), 99);
      WaitForSingleObject(process_.get(), 10000);
    }
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return static_cast<bool>(process_); }

  // Checks `done` until it holds, for at most 30 s. Waiting on the process between the checks
  // notices at once when the child has ended, and then nothing more will change.
  template <typename Condition>
  bool waitUntil(Condition done) const {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!done()) {
      if (GetTickCount64() >= deadline) return false;
      if (WaitForSingleObject(process_.get(), 50) == WAIT_OBJECT_0) return done();
    }
    return true;
  }

  // Its top-level window of the class `className`, or null.
  HWND window(const wchar_t* className) const {
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, className, nullptr))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(found, &owner);
      if (owner == processId_) return found;
    }
    return nullptr;
  }

  // Its exit code once it has ended; nothing when it is still running after 60 s.
  std::optional<DWORD> waitForExit() const {
    if (WaitForSingleObject(process_.get(), 60000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

  // A list view's item rectangle (`part` as LVM_GETITEMRECT takes it), in the list's client
  // coordinates. The list reads and writes the rectangle in its own address space, so it is
  // handed a block of the child's memory.
  std::optional<RECT> listItemRect(HWND list, int item, int part) const {
    void* remote = VirtualAllocEx(process_.get(), nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (!remote) return std::nullopt;
    RECT rect{part, 0, 0, 0};
    std::optional<RECT> result;
    if (WriteProcessMemory(process_.get(), remote, &rect, sizeof rect, nullptr) &&
        sendWithin(list, LVM_GETITEMRECT, static_cast<WPARAM>(item),
                   reinterpret_cast<LPARAM>(remote))
            .value_or(FALSE) &&
        ReadProcessMemory(process_.get(), remote, &rect, sizeof rect, nullptr)) {
      result = rect;
    }
    VirtualFreeEx(process_.get(), remote, 0, MEM_RELEASE);
    return result;
  }

 private:
  OwnedHandle process_, thread_;
  DWORD processId_ = 0;
};

}  // namespace talvoren::test
