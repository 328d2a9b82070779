#pragma once

// For the POSIX halves of platform/ only: reading a whole file, shared by its copy and its view.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/file_bytes.h"

namespace talvoren {

// A file opened for reading, closed at the end of its scope. Its descriptor is -1, with errno
// set, when it could not be opened.
class ReadOnlyFile {
 public:
  // Without waiting, a FIFO that has no writer yet is opened at once (and reads as its end) instead
  // of waiting for one.
  enum class Opening { waiting, withoutWaiting };
  explicit ReadOnlyFile(const std::string& path, Opening opening = Opening::waiting);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// What opening a file that cannot be opened comes to: missing, or unreadable and why.
FileContents openFailure(int error);

// Why a file that is not a regular file (and not a folder) is not read, or "" for one that is read.
std::string notAFileReason(mode_t type);

// The size the file says it has, or 0 where that means nothing: anything but a regular file (a
// folder's or a pipe's size), and files of /proc-like systems, which say 0 and have bytes.
uint64_t reportedSize(int fd);
uint64_t reportedSize(const struct stat& status);

// Reads an open file to its end into memory. The reported size only sizes the buffer: reading goes
// on to the end, since a file may change while we read it.
FileContents readOpenFile(int fd, uint64_t reportedSize, uint64_t largest);

}  // namespace talvoren
