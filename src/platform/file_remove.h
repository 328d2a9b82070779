#pragma once

#include <string>

namespace talvoren {

// Removes the file at `path` (UTF-8). True when no file is there afterwards, also when there was
// none to begin with.
bool removeFile(const std::string& path);

}  // namespace talvoren
