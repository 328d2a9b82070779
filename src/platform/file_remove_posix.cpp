#include <unistd.h>

#include <cerrno>

#include "platform/file_remove.h"

namespace talvoren {

bool removeFile(const std::string& path) {
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace talvoren
