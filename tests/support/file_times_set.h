#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>

#include "platform/owned_handle_win.h"
#endif

namespace talvoren::test {

// Gives a file or folder the last-write time `unixSeconds` (seconds since 1970-01-01 UTC).
inline bool setLastWrite(const std::filesystem::path& path, int64_t unixSeconds) {
#ifdef _WIN32
  // The C runtime's utime cannot open a folder.
  const OwnedHandle handle(CreateFileW(
      path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return false;
  const uint64_t steps = static_cast<uint64_t>(unixSeconds) * 10000000 + 116444736000000000ULL;
  const FILETIME time{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
  return SetFileTime(handle.get(), nullptr, nullptr, &time) != 0;
#else
  using namespace std::chrono;
  std::error_code error;
  std::filesystem::last_write_time(path, file_clock::from_sys(sys_seconds(seconds(unixSeconds))),
                                   error);
  return !error;
#endif
}

}  // namespace talvoren::test
