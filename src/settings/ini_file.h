#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_write.h"

namespace talvoren {

// The program's settings were read with a 10240-byte buffer: a value comes back with at most
// 10239 bytes of code page 936 (one byte is the terminator).
inline constexpr std::size_t kIniValueBufferBytes = 10240;

// One value of the profile file at `path` (UTF-8), as the Windows profile functions read it (see
// IniDocument). Leading characters with codes up to 32 in the path, section and key do not
// count; if one of them is empty then, the value is "". A missing file, section or key, or a key
// without "=", gives `fallback` without its trailing spaces. The result is cut to the buffer,
// never inside a character.
std::string readIniValue(std::string_view path, std::string_view section, std::string_view key,
                         std::string_view fallback);

// Sets one value of the profile file at `path`, creating the file on the first write and keeping
// every other line. The file is replaced in one step: a failed write leaves it as it was. A file
// that exists but cannot be read is not touched.
// The same without a default: nothing where readIniValue would give the default.
std::optional<std::string> storedIniValue(std::string_view path, std::string_view section,
                                          std::string_view key);

FileWriteResult writeIniValue(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view value);

// The first characters of `text` that fit in the value buffer: each character counts its bytes
// in code page 936, a character that code page cannot hold one byte per UTF-16 unit (the "?" it
// would have become).
std::string cutToIniValueBuffer(std::string_view text);

}  // namespace talvoren
