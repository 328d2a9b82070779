#pragma once

#include <string>

namespace talvoren::cli {

inline constexpr int kExitUsage = 2;

// Says what is wrong with the command line and where help is; returns kExitUsage.
int usageError(const std::string& message);

}  // namespace talvoren::cli
