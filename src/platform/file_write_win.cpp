#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_write.h"
#include "platform/handle_write_win.h"
#include "platform/system_message.h"
#include "platform/utf16.h"

namespace talvoren {
namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

FileWriteResult failure(DWORD error) {
  return {false, systemMessage(error)};
}

// The temporary files being written, for the console's Ctrl+C handler to remove.
std::mutex temporariesMutex;
std::set<std::wstring> temporaries;
std::atomic<TemporaryFileProbe> temporaryFileProbe{nullptr};

class ListedTemporary {
 public:
  explicit ListedTemporary(std::wstring path) : path_(std::move(path)) {
    const std::lock_guard lock(temporariesMutex);
    temporaries.insert(path_);
  }
  ~ListedTemporary() {
    const std::lock_guard lock(temporariesMutex);
    temporaries.erase(path_);
  }
  ListedTemporary(const ListedTemporary&) = delete;
  ListedTemporary& operator=(const ListedTemporary&) = delete;

 private:
  std::wstring path_;
};

BOOL WINAPI removeTemporaries(DWORD) {
  const std::lock_guard lock(temporariesMutex);
  // Opened sharing deletion: the file goes when the ending process closes it.
  for (const std::wstring& path : temporaries) DeleteFileW(path.c_str());
  return FALSE;  // and the process ends as it would have
}

std::wstring folderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// A short hidden name of its own beside the target, whatever the length of the target's name:
// the process and a counter.
std::wstring temporaryPathIn(const std::wstring& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + L".talvoren-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++counter) + L".tmp";
}

// What a save's path comes to: the file past every symbolic link and junction (so that a link
// stays a link and its file gets the bytes), whether it is a device or a pipe (written in place:
// NUL, CON, \\.\pipe\...), and the attributes a replaced file keeps.
struct Target {
  std::wstring path;
  bool inPlace = false;
  DWORD keptAttributes = FILE_ATTRIBUTE_ARCHIVE;
};

Target targetOf(const std::wstring& path) {
  Target target{path};
  HANDLE raw = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return target;
  const FileHandle file(raw);
  if (GetFileType(raw) != FILE_TYPE_DISK) {
    target.inPlace = true;
    return target;
  }
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(raw, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= final.size()) {  // too small: the length asked for counts the closing zero
    final.resize(length);
    length = GetFinalPathNameByHandleW(raw, final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  if (length > 0 && length < final.size()) target.path = final.substr(0, length);
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(raw, &information)) {
    target.keptAttributes =
        information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (target.keptAttributes == 0) target.keptAttributes = FILE_ATTRIBUTE_NORMAL;
  }
  return target;
}

FileWriteResult writeInPlace(const std::wstring& path, std::string_view bytes) {
  HANDLE raw = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return failure(GetLastError());
  const FileHandle file(raw);
  if (!writeAllToHandle(raw, bytes)) return failure(GetLastError());
  return {true, {}};
}

bool writeAll(HANDLE file, std::string_view bytes, FileFlush flush) {
  return writeAllToHandle(file, bytes) &&
         (flush == FileFlush::byTheSystem || FlushFileBuffers(file) != 0);
}

}  // namespace

bool writeAllToHandle(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(handle, bytes.data(), piece, &wrote, nullptr) || wrote == 0) return false;
    bytes.remove_prefix(wrote);
  }
  return true;
}

FileWriteResult writeFileAtomically(const std::string& path, std::string_view bytes,
                                    FileFlush flush) {
  const Target target = targetOf(toUtf16(path));
  if (target.inPlace) return writeInPlace(target.path, bytes);
  const std::wstring temporary = temporaryPathIn(folderOf(target.path));
  const ListedTemporary listed(temporary);
  HANDLE raw = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return failure(GetLastError());
  FileHandle file(raw);
  if (const TemporaryFileProbe probe = temporaryFileProbe.load()) {
    probe(toUtf8(temporary).c_str());
  }
  if (!writeAll(raw, bytes, flush)) {
    const DWORD error = GetLastError();
    file.reset();
    DeleteFileW(temporary.c_str());
    return failure(error);
  }
  file.reset();
  const DWORD writeThrough = flush == FileFlush::toDisk ? MOVEFILE_WRITE_THROUGH : 0;
  if (!SetFileAttributesW(temporary.c_str(), target.keptAttributes) ||
      !MoveFileExW(temporary.c_str(), target.path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | writeThrough)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return failure(error);
  }
  return {true, {}};
}

void removeTemporaryFilesOnInterrupt() {
  SetConsoleCtrlHandler(removeTemporaries, TRUE);
}

void setTemporaryFileProbe(TemporaryFileProbe probe) {
  temporaryFileProbe.store(probe);
}

bool createFolder(const std::string& path) {
  return CreateDirectoryW(toUtf16(path).c_str(), nullptr) != 0 || folderExists(path);
}

bool folderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(toUtf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace talvoren
