#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/file_write.h"
#include "platform/handle_write_win.h"
#include "platform/owned_handle_win.h"
#include "platform/system_message.h"
#include "platform/utf16.h"

namespace talvoren {
namespace {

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
  bool exists = false;
  bool readOnly = false;
  DWORD keptAttributes = FILE_ATTRIBUTE_ARCHIVE;
};

Target targetOf(const std::wstring& path) {
  Target target{path};
  HANDLE raw = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return target;
  const OwnedHandle file(raw);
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
    target.exists = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    target.readOnly = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    target.keptAttributes = information.dwFileAttributes &
                            (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                             FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (target.keptAttributes == 0) target.keptAttributes = FILE_ATTRIBUTE_NORMAL;
  }
  return target;
}

FileWriteResult writeInPlace(const std::wstring& path, std::string_view bytes) {
  HANDLE raw = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return failure(GetLastError());
  const OwnedHandle file(raw);
  if (!writeAllToHandle(raw, bytes)) return failure(GetLastError());
  return {true, {}};
}

bool writeAll(HANDLE file, std::string_view bytes, FileFlush flush) {
  return writeAllToHandle(file, bytes) &&
         (flush == FileFlush::byTheSystem || FlushFileBuffers(file) != 0);
}

// Why the file that is to be replaced may not be: the user may not write it (renaming over it
// needs less, and Wine lets a rename replace a read-only file), or another program holds it open
// without letting it go (which the replace would meet half-way: Wine's leaves a file behind).
// ERROR_SUCCESS when it may be replaced.
DWORD replaceRefusal(const Target& target) {
  if (target.readOnly) return ERROR_ACCESS_DENIED;
  HANDLE raw = CreateFileW(target.path.c_str(), FILE_WRITE_DATA | DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  const DWORD error = GetLastError();
  if (const OwnedHandle opened(raw); opened) return ERROR_SUCCESS;
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? error : ERROR_SUCCESS;
}

// A temporary file made new, listed for removal on Ctrl+C. A name that another file holds (left
// by a crash, or by an earlier process with the same id) is passed over for the next.
struct Temporary {
  std::wstring path;
  std::optional<ListedTemporary> listed;
  OwnedHandle file;
  DWORD error = ERROR_SUCCESS;
};

void makeTemporaryIn(const std::wstring& folder, Temporary& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary.path = temporaryPathIn(folder);
    temporary.listed.emplace(temporary.path);
    HANDLE raw = CreateFileW(temporary.path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (raw != INVALID_HANDLE_VALUE) {
      temporary.file.reset(raw);
      return;
    }
    temporary.error = GetLastError();
    if (temporary.error != ERROR_FILE_EXISTS && temporary.error != ERROR_ALREADY_EXISTS) return;
  }
}

// An existing file is replaced by ReplaceFileW, which gives the new file the old one's security
// settings, alternate data streams and attributes; a file not there yet is moved into place.
bool moveIntoPlace(const std::wstring& temporary, const Target& target, FileFlush flush) {
  if (target.exists) {
    constexpr DWORD kKeepWhatMerges =
        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;
    if (ReplaceFileW(target.path.c_str(), temporary.c_str(), nullptr, kKeepWhatMerges, nullptr,
                     nullptr)) {
      return true;
    }
    // Gone since it was looked at; or gone now, for want of a backup, with the new file still
    // under its temporary name: either way the new file goes where the old one was.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) return false;
  }
  const DWORD writeThrough = flush == FileFlush::toDisk ? MOVEFILE_WRITE_THROUGH : 0;
  return MoveFileExW(temporary.c_str(), target.path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | writeThrough) != 0;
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
  if (target.exists) {
    if (const DWORD refusal = replaceRefusal(target); refusal != ERROR_SUCCESS) {
      return failure(refusal);
    }
  }
  Temporary temporary;
  makeTemporaryIn(folderOf(target.path), temporary);
  if (!temporary.file) return failure(temporary.error);
  if (const TemporaryFileProbe probe = temporaryFileProbe.load()) {
    probe(toUtf8(temporary.path).c_str());
  }
  if (!writeAll(temporary.file.get(), bytes, flush)) {
    const DWORD error = GetLastError();
    temporary.file.reset();
    DeleteFileW(temporary.path.c_str());
    return failure(error);
  }
  temporary.file.reset();
  if (!SetFileAttributesW(temporary.path.c_str(), target.keptAttributes) ||
      !moveIntoPlace(temporary.path, target, flush)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.path.c_str());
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
