#pragma once

#include <string>

namespace talvoren {

// Removes the file at `path` (UTF-8). True when no file is there afterwards, also when there was
// none to begin with.
bool removeFile(const std::string& path);

// Moves the file at `from` out of its place to the name `to` in the same folder, where nothing
// may stand yet. True when it moved.
bool moveFileAside(const std::string& from, const std::string& to);

}  // namespace talvoren
