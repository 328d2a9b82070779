#pragma once

#include <string>

namespace talvoren::cli {

// A name, path or text as one field of a line: a tab, a line break or another control character
// as C writes it in a string ("\t", "\n", "\033"), so that every line stays one line of its
// fields and no name sends the terminal an escape sequence. Where a backslash separates folders
// (Windows, whose names hold no control characters) it stays as it is; elsewhere it is written
// "\\", so that no name reads as an escape.
std::string escapedField(const std::string& text);

}  // namespace talvoren::cli
