#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvoren {

// One text value of an INI file written by Qt's settings class, as Qt reads it back: a UTF-8
// byte-order mark is skipped; "[General]" and the lines before any section are the top group;
// lines starting with ";" are comments; names match without regard to ASCII case; where a key
// stands twice, the last one counts. In the value, "\\" and the other C escapes stand for their
// character, "\xHHHH" (and an octal "\OOO") for one UTF-16 unit, double quotes hold a part in
// which "," and ";" are plain characters, and spaces around an unquoted value do not count. Raw
// bytes are UTF-8.
//
// Nothing when the section or the key is missing, or when the value is no single text: a list
// (an unquoted ","), one of Qt's typed values ("@Variant(...)" and the like), or bytes that are
// not UTF-8.
std::optional<std::string> qtIniValue(std::string_view fileBytes, std::string_view section,
                                      std::string_view key);

// The same for the file at `path` (UTF-8); nothing when it cannot be read.
std::optional<std::string> readQtIniValue(const std::string& path, std::string_view section,
                                          std::string_view key);

}  // namespace talvoren
