/*
 * Removes files and moves them aside with POSIX calls, each reporting success as true.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <cerrno>

#include "platform/file_remove.h"

namespace talvoren {

bool removeFile(const std::string& path) {
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool moveFileAside(const std::string& from, const std::string& to) {
  struct stat existing {};
  // lstat rather than stat, so that even a dangling symbolic link at `to` blocks the move.
  if (lstat(to.c_str(), &existing) == 0) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace talvoren
