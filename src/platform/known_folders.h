#pragma once

#include <string>

namespace talvoren {

// Folders the system keeps for the current user, as UTF-8 paths; "" when the system cannot say or
// has no such folder. None is created when it is missing.

// Where programs keep their per-user data on this machine (Windows: %LOCALAPPDATA%), without a
// trailing separator. Windows only: "" elsewhere.
std::string localAppDataFolder();

// The user's home folder, without a trailing separator.
std::string homeFolder();

}  // namespace talvoren
