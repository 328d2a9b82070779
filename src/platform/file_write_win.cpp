#include <windows.h>

#include <algorithm>
#include <memory>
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

// A name beside `path` that no other writer picks: the process and a counter.
std::wstring temporaryPathFor(const std::wstring& path) {
  static LONG counter = 0;
  return path + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
         std::to_wstring(InterlockedIncrement(&counter)) + L".tmp";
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
  const std::wstring target = toUtf16(path);
  const std::wstring temporary = temporaryPathFor(target);
  HANDLE raw = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return failure(GetLastError());
  FileHandle file(raw);
  if (!writeAll(raw, bytes, flush)) {
    const DWORD error = GetLastError();
    file.reset();
    DeleteFileW(temporary.c_str());
    return failure(error);
  }
  file.reset();
  const DWORD writeThrough = flush == FileFlush::toDisk ? MOVEFILE_WRITE_THROUGH : 0;
  if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | writeThrough)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return failure(error);
  }
  return {true, {}};
}

bool createFolder(const std::string& path) {
  return CreateDirectoryW(toUtf16(path).c_str(), nullptr) != 0 || folderExists(path);
}

bool folderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(toUtf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace talvoren
