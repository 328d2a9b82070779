#pragma once

// For the Windows halves of platform/ only.
#include <windows.h>

#include <string_view>

namespace talvoren {

// Writes all the bytes to an open file or pipe handle, in pieces WriteFile accepts.
bool writeAllToHandle(HANDLE handle, std::string_view bytes);

}  // namespace talvoren
