/*
 * Reads files whole or in part through POSIX descriptors. ReadOnlyFile opens the descriptor for
 * one scope; openFailure sorts an open error into missing or unreadable; readOpenFile grows one
 * buffer until read returns 0, bounded by largest, and turns allocation failures into unreadable.
 * readWholeFile and readFileStart open, then read: the first to the end, the second only up to
 * count bytes, and only of a regular file.
 */
#include "platform/file_bytes_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "platform/file_bytes.h"
#include "platform/system_message.h"

namespace talvoren {
namespace {

// The first buffer for a file that does not tell its size.
constexpr uint64_t kUnknownSizePiece = 1 << 14;

FileContents failure(int error) {
  return {FileReadStatus::unreadable, {}, systemMessage(static_cast<unsigned long>(error)), 0};
}

FileContents tooLarge(uint64_t size) {
  return {FileReadStatus::tooLarge, {}, {}, size};
}

// One byte more than the file may have: the read that finds its end then needs no larger buffer,
// and a file that grows past `largest` is seen to.
uint64_t bufferFor(uint64_t wanted, uint64_t largest) {
  // Example: largest 100 allows 101 bytes, so wanted 50 stays 50 and wanted 200 becomes 101; with
  // no limit there is no byte to add without overflow.
  const uint64_t mostUseful = largest == UINT64_MAX ? largest : largest + 1;
  return std::min(wanted, mostUseful);
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path, Opening opening) {
  // O_CLOEXEC keeps the descriptor out of child processes.
  const int flags = O_RDONLY | O_CLOEXEC | (opening == Opening::withoutWaiting ? O_NONBLOCK : 0);
  do {
    fd_ = ::open(path.c_str(), flags);
  } while (fd_ < 0 && errno == EINTR);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

FileContents openFailure(int error) {
  // ENOTDIR counts as missing: a part of the path is a file, so nothing by that name can exist.
  if (error == ENOENT || error == ENOTDIR) return {FileReadStatus::missing, {}, {}, 0};
  return failure(error);
}

uint64_t reportedSize(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

uint64_t reportedSize(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 ? reportedSize(status) : 0;
}

std::string notAFileReason(mode_t type) {
  if (S_ISREG(type) || S_ISDIR(type)) return {};
  if (S_ISFIFO(type)) return "not a regular file (a FIFO)";
  if (S_ISCHR(type) || S_ISBLK(type)) return "not a regular file (a device)";
  if (S_ISSOCK(type)) return "not a regular file (a socket)";
  return "not a regular file";
}

FileContents readOpenFile(int fd, uint64_t reportedSize, uint64_t largest) {
  if (reportedSize > largest) return tooLarge(reportedSize);
  try {
    Bytes bytes;
    // Example: a file reporting 1000 bytes gets a 1001-byte buffer, so the read that returns 0
    // finds room left and needs no resize.
    bytes.resize(bufferFor(reportedSize > 0 ? reportedSize + 1 : kUnknownSizePiece, largest));
    std::size_t filled = 0;
    while (true) {
      // A full buffer doubles, capped by bufferFor; the cap leaves room for one byte past largest,
      // which the check below turns into tooLarge.
      if (filled == bytes.size()) bytes.resize(bufferFor(uint64_t{filled} * 2, largest));
      const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return failure(errno);
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
      // A file that grew past largest while being read is tooLarge with the count read so far as
      // its size.
      if (filled > largest) return tooLarge(filled);
    }
    bytes.resize(filled);
    return {FileReadStatus::read, std::move(bytes), {}, 0};
  } catch (const std::bad_alloc&) {
    return {FileReadStatus::unreadable, {}, outOfMemoryMessage(), 0};
  } catch (const std::length_error&) {
    // A size no buffer of this system can hold (a sparse file, say): memory is what it lacks.
    return {FileReadStatus::unreadable, {}, outOfMemoryMessage(), 0};
  }
}

FileContents readWholeFile(const std::string& path, uint64_t largest) {
  const ReadOnlyFile file(path);
  if (file.fd() < 0) return openFailure(errno);
  return readOpenFile(file.fd(), reportedSize(file.fd()), largest);
}

FileContents readFileStart(const std::string& path, std::size_t count) {
  const ReadOnlyFile file(path, ReadOnlyFile::Opening::withoutWaiting);
  if (file.fd() < 0) return openFailure(errno);
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) return failure(errno);
  if (!S_ISREG(status.st_mode)) {
    const std::string reason = notAFileReason(status.st_mode);
    // notAFileReason gives "" for a folder, so a folder is named here.
    return {FileReadStatus::unreadable, {}, reason.empty() ? "a folder" : reason, 0};
  }
  Bytes bytes(count, '\0');
  std::size_t filled = 0;
  // Stops at count bytes or at the end, whichever comes first; a shorter file gives fewer bytes.
  while (filled < count) {
    const ssize_t got = ::read(file.fd(), bytes.data() + filled, count - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure(errno);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {FileReadStatus::read, std::move(bytes), {}, 0};
}

}  // namespace talvoren
