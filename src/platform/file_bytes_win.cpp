/*
 * Reads files through Win32 handles opened with every kind of sharing. readOpenFile reserves the
 * size GetFileSizeEx reports, then reads 64 KiB pieces until ReadFile returns nothing, ending as
 * tooLarge once the total passes largest; readWholeFile turns an allocation failure into
 * unreadable. readFileStart reads only up to count bytes.
 */
#include <windows.h>

#include <memory>
#include <new>
#include <string>

#include "platform/file_bytes.h"
#include "platform/owned_handle_win.h"
#include "platform/system_message.h"
#include "platform/utf16.h"

namespace talvoren {
namespace {

FileContents failure(DWORD error) {
  return {FileReadStatus::unreadable, {}, systemMessage(error), 0};
}

FileContents readOpenFile(HANDLE file, uint64_t largest) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return failure(GetLastError());
  const auto bytes = static_cast<uint64_t>(size.QuadPart);
  if (bytes > largest) return {FileReadStatus::tooLarge, {}, {}, bytes};
  FileContents contents{FileReadStatus::read, {}, {}, 0};
  contents.bytes.reserve(static_cast<std::size_t>(bytes));
  // Until end of file rather than to the size asked above: the editor may still be writing.
  char buffer[1 << 16];
  while (true) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return failure(GetLastError());
    if (got == 0) break;
    if (contents.bytes.size() + got > largest) {
      // The count reached, bytes so far plus this piece, stands as the size; the piece is checked
      // before it is appended, so nothing past largest is kept.
      return {FileReadStatus::tooLarge, {}, {}, contents.bytes.size() + got};
    }
    contents.bytes.append(buffer, got);
  }
  return contents;
}

HANDLE openForReading(const std::string& path) {
  return CreateFileW(toUtf16(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

FileContents openFailure(DWORD error) {
  const bool missing =
      error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
  return missing ? FileContents{FileReadStatus::missing, {}, {}, 0} : failure(error);
}

}  // namespace

FileContents readWholeFile(const std::string& path, uint64_t largest) {
  HANDLE raw = openForReading(path);
  if (raw == INVALID_HANDLE_VALUE) return openFailure(GetLastError());
  // Wrapped in OwnedHandle only after the open succeeded, so the invalid handle is never wrapped.
  const OwnedHandle file(raw);
  try {
    return readOpenFile(raw, largest);
  } catch (const std::bad_alloc&) {
    return {FileReadStatus::unreadable, {}, outOfMemoryMessage(), 0};
  }
}

FileContents readFileStart(const std::string& path, std::size_t count) {
  HANDLE raw = openForReading(path);
  if (raw == INVALID_HANDLE_VALUE) return openFailure(GetLastError());
  const OwnedHandle file(raw);
  Bytes bytes(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    DWORD got = 0;
    if (!ReadFile(raw, bytes.data() + filled, static_cast<DWORD>(count - filled), &got, nullptr))
      return failure(GetLastError());
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return {FileReadStatus::read, std::move(bytes), {}, 0};
}

}  // namespace talvoren
