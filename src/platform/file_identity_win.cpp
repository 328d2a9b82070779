#include <windows.h>

#include <memory>

#include "platform/file_identity.h"
#include "platform/owned_handle_win.h"
#include "platform/utf16.h"

namespace talvoren {
namespace {

struct FileId {
  DWORD volume = 0, high = 0, low = 0;
  bool operator==(const FileId&) const = default;
};

// Opened for its attributes alone, sharing everything, so that a file another program holds (the
// editor's draft) is looked at without getting in its way.
bool fileIdOf(const std::string& path, FileId& id) {
  HANDLE raw = CreateFileW(toUtf16(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return false;
  const OwnedHandle file(raw);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(raw, &information)) return false;
  id = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
  return true;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  FileId first, second;
  return fileIdOf(a, first) && fileIdOf(b, second) && first == second;
}

// The file system's own rule is its upper-case table, which the invariant locale's upper case
// follows.
std::string fileNameKey(const std::string& path) {
  const std::wstring wide = toUtf16(path);
  if (wide.empty()) return path;
  std::wstring upper(wide.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                   static_cast<int>(wide.size()), upper.data(),
                                   static_cast<int>(upper.size()), nullptr, nullptr, 0);
  if (length <= 0) return path;
  upper.resize(static_cast<std::size_t>(length));
  return toUtf8(upper);
}

}  // namespace talvoren
