#include <windows.h>

#include "platform/file_times.h"
#include "platform/utf16.h"

namespace talvoren {
namespace {

int64_t unixSecondsOf(const FILETIME& time) {
  // FILETIME counts 100 ns steps from 1601-01-01.
  constexpr int64_t kStepsTo1970 = 116444736000000000LL;
  const auto steps =
      static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  return (steps - kStepsTo1970) / 10000000;
}

}  // namespace

// Asks the file system's directory entry: the file is not opened.
std::optional<int64_t> lastWriteSeconds(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(toUtf16(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  return unixSecondsOf(data.ftLastWriteTime);
}

}  // namespace talvoren
