/*
 * Copies the text byte by byte, writing tab, line feed and carriage return as two-character
 * escapes, other bytes below 0x20 and 0x7F as a backslash and three octal digits, and, off
 * Windows, a backslash doubled; bytes from 0x80 up pass as they are.
 */
#include "escaped_field.h"

namespace talvoren::cli {
namespace {

#ifdef _WIN32
constexpr bool kBackslashIsEscaped = false;
#else
constexpr bool kBackslashIsEscaped = true;
#endif

}  // namespace

std::string escapedField(const std::string& text) {
  std::string field;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      field += "\\t";
    } else if (c == '\n') {
      field += "\\n";
    } else if (c == '\r') {
      field += "\\r";
    } else if (c == '\\' && kBackslashIsEscaped) {
      field += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      // The byte 0x1B is 27 = 0*64 + 3*8 + 3, written "\033".
      const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                            static_cast<char>('0' + ((byte >> 3) & 7)),
                            static_cast<char>('0' + (byte & 7))};
      field.append(octal, sizeof octal);
    } else {
      field += c;
    }
  }
  return field;
}
}  // namespace talvoren::cli
