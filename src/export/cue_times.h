#pragma once

#include <cstdint>
#include <string>

namespace talvoren {

// A time of microseconds (taken as 0 below 0) as each format writes it, cut off below the format's
// precision, never rounded, as SubRip's timestamps are.
void appendWebVttTime(std::string& out, int64_t microseconds);  // HH:MM:SS.mmm
void appendAssTime(std::string& out, int64_t microseconds);     // H:MM:SS.cc
void appendLrcTime(std::string& out, int64_t microseconds);     // MM:SS.cc, minutes unbounded

// Centiseconds in whole, cut off: the unit of ASS and LRC times and of karaoke timing.
int64_t centiseconds(int64_t microseconds);

}  // namespace talvoren
