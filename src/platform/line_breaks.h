#pragma once

#include <string>
#include <string_view>

namespace talvoren {

// The texts of a draft break their lines with LF; an edit box of several lines shows a break only
// as CR LF, and gives back what it shows. CR LF, a CR alone and an LF alone are each one break.

// Every break as CR LF: for the box.
std::string withCrLfBreaks(std::string_view text);
// Every break as LF: as a draft stores it.
std::string withLfBreaks(std::string_view text);

}  // namespace talvoren
