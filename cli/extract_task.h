#pragma once

#include "command_line.h"

namespace talvoren::cli {

// Extracts the drafts the command line names; the process's exit code (0 or 1).
int runExtract(const CommandLine& line);

}  // namespace talvoren::cli
