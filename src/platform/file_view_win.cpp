#include <windows.h>

#include <memory>

#include "platform/file_view.h"
#include "platform/owned_handle_win.h"
#include "platform/utf16.h"

namespace talvoren {

FileIdentity fileIdentity(const std::string& path) {
  HANDLE raw = CreateFileW(toUtf16(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return {};
  const OwnedHandle file(raw);
  BY_HANDLE_FILE_INFORMATION information{};
  FILE_BASIC_INFO times{};
  if (!GetFileInformationByHandle(raw, &information) ||
      !GetFileInformationByHandleEx(raw, FileBasicInfo, &times, sizeof times)) {
    return {};
  }
  const auto joined = [](DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; };
  return {information.dwVolumeSerialNumber,
          joined(information.nFileIndexHigh, information.nFileIndexLow),
          joined(information.nFileSizeHigh, information.nFileSizeLow), times.LastWriteTime.QuadPart,
          times.ChangeTime.QuadPart};
}

// Read into memory rather than mapped: a file with a mapped view can be neither truncated nor
// replaced, so the editor could not save its own draft for as long as we held the view.
FileViewResult viewWholeFile(const std::string& path, uint64_t largest) {
  // Taken by name before the read: a change after it shows in the identity taken after the read.
  const FileIdentity identity = fileIdentity(path);
  FileContents contents = readWholeFile(path, largest);
  return {contents.status, FileView(std::move(contents.bytes)), std::move(contents.reason),
          contents.size, identity};
}

bool FileView::intact() const {
  return true;
}

void FileView::release() {}

}  // namespace talvoren
