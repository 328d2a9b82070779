/*
 * Reads a path's last-write time with stat, following symbolic links, in whole seconds.
 */
#include <sys/stat.h>

#include "platform/file_times.h"

namespace talvoren {

std::optional<int64_t> lastWriteSeconds(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return static_cast<int64_t>(status.st_mtime);
}

}  // namespace talvoren
