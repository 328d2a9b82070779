#pragma once

#include <string>

namespace talvoren {

// The system's own words for one of its error codes (errno on POSIX, GetLastError() on Windows),
// in UTF-8 and in the user's language where the system has it, without a closing line break.
std::string systemMessage(unsigned long code);

// The system's words for running out of memory.
std::string outOfMemoryMessage();

}  // namespace talvoren
