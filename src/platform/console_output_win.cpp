/*
 * Sends UTF-8 text to standard output or error: a console gets it converted to UTF-16 through
 * WriteConsoleW, in pieces, and a file or pipe gets the bytes through writeAllToHandle. A missing
 * standard handle is reported as an invalid handle before any write.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/console_output.h"
#include "platform/handle_write_win.h"
#include "platform/system_message.h"
#include "platform/utf16.h"

namespace talvoren {
namespace {

HANDLE handleOf(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console handle, so a file or pipe handle fails this test.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool writeToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = toUtf16(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    // Old consoles refuse very large single writes.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
    DWORD wrote = 0;
    // A write that takes nothing counts as a failure, so the loop always either moves forward or
    // stops.
    if (!WriteConsoleW(console, rest.data(), piece, &wrote, nullptr) || wrote == 0) return false;
    rest.remove_prefix(wrote);
  }
  return true;
}

}  // namespace

bool streamIsTerminal(StandardStream stream) {
  return isConsole(handleOf(stream));
}

FileWriteResult writeToStreamSayingWhy(StandardStream stream, std::string_view text) {
  const HANDLE handle = handleOf(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return {false, systemMessage(ERROR_INVALID_HANDLE)};
  }
  // Cleared first so that a failure that sets no error of its own can be told apart below and
  // reported as a full disk.
  SetLastError(ERROR_SUCCESS);
  if (isConsole(handle) ? writeToConsole(handle, text) : writeAllToHandle(handle, text)) {
    return {true, {}};
  }
  const DWORD error = GetLastError();
  return {false, systemMessage(error == ERROR_SUCCESS ? ERROR_HANDLE_DISK_FULL : error)};
}

bool writeToStream(StandardStream stream, std::string_view text) {
  return writeToStreamSayingWhy(stream, text).ok;
}

}  // namespace talvoren
