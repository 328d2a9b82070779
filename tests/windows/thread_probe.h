#pragma once

#include <windows.h>

#include <tlhelp32.h>

namespace talvoren::test {

// Where a thread began: the start address the system keeps for it (nullptr when it cannot say).
inline void* threadStartAddress(DWORD threadId) {
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kWin32StartAddress = 9;  // ThreadQuerySetWin32StartAddress
  // Through void*: no function type matches FARPROC's, and GCC warns of a direct cast.
  const auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
  const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
  if (!query || !thread) {
    if (thread) CloseHandle(thread);
    return nullptr;
  }
  void* start = nullptr;
  if (query(thread, kWin32StartAddress, &start, sizeof start, nullptr) != 0) start = nullptr;
  CloseHandle(thread);
  return start;
}

// Whether a thread began in this executable's own code, as the draft list's listing thread does.
// The system's dialogs start worker threads in its libraries that outlive them (Wine's save-file
// dialog keeps one for the rest of the process): those are not the program's.
inline bool startedByThisProgram(DWORD threadId) {
  HMODULE module = nullptr;
  const void* start = threadStartAddress(threadId);
  if (!start) return true;  // unknown: counted, so that a wait never ends early
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCWSTR>(start), &module);
  return module == GetModuleHandleW(nullptr);
}

// Threads of this process that this program started, besides the calling thread; -1 when the
// system cannot list them.
inline int otherProgramThreads() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId() &&
        entry.th32ThreadID != GetCurrentThreadId() && startedByThisProgram(entry.th32ThreadID)) {
      ++count;
    }
  }
  CloseHandle(snapshot);
  return count;
}

// No thread the program started runs any more, such as the draft list's listing thread, which
// nothing in the program waits for.
inline bool noOtherProgramThreadRuns() {
  return otherProgramThreads() == 0;
}

}  // namespace talvoren::test
