#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_write.h"
#include "platform/system_message.h"

namespace talvoren {
namespace {

FileWriteResult failure(int error) {
  return {false, systemMessage(static_cast<unsigned long>(error))};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace

FileWriteResult writeFileAtomically(const std::string& path, std::string_view bytes,
                                    FileFlush flush) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return failure(errno);
  // mkstemp makes the file private (0600); an output file gets the usual rights.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  const bool written = writeAll(fd, bytes) && (flush == FileFlush::byTheSystem || fsync(fd) == 0);
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    return failure(written ? errno : writeError);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return failure(renameError);
  }
  return {true, {}};
}

bool createFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 || folderExists(path);
}

bool folderExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace talvoren
