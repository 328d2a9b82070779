#pragma once

#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace talvoren::test {

// A UTF-16LE profile file holding the text, with its byte-order mark.
inline std::string utf16File(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : toUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

}  // namespace talvoren::test
