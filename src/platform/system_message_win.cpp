/*
 * Asks FormatMessageW for the system's text of a Windows error code, trims the trailing line
 * breaks, and converts the result to UTF-8.
 */
#include <windows.h>

#include "platform/system_message.h"
#include "platform/utf16.h"

namespace talvoren {

std::string systemMessage(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
    message.pop_back();
  }
  // A code the system has no text for becomes, for example, "error 1234".
  if (message.empty()) return "error " + std::to_string(code);
  return toUtf8(message);
}

std::string outOfMemoryMessage() {
  return systemMessage(ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace talvoren
