#pragma once

#include <span>
#include <string>

namespace talvoren::cli {

// The whole program on its arguments (UTF-8, without the program name): the process's exit code.
// 0 when every draft was written, 1 when any draft had a problem, 2 for an unusable command line.
int runExtractor(std::span<const std::string> arguments);

}  // namespace talvoren::cli
