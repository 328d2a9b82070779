#include "platform/file_bytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "platform/system_message.h"

namespace talvoren {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

FileContents failure(int error) {
  return {FileReadStatus::unreadable, {}, systemMessage(static_cast<unsigned long>(error)), 0};
}

FileContents readOpenFile(std::FILE* file, uint64_t largest) {
  // The size is also a hint for the buffer (a folder reports a meaningless one); reading goes on
  // to the end, since a file may change while we read it.
  struct stat status {};
  const bool regular = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
  const uint64_t size = regular && status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
  if (size > largest) return {FileReadStatus::tooLarge, {}, {}, size};
  FileContents contents{FileReadStatus::read, {}, {}, 0};
  contents.bytes.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    if (contents.bytes.size() + got > largest) {
      return {FileReadStatus::tooLarge, {}, {}, contents.bytes.size() + got};
    }
    contents.bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file)) return failure(errno);
  return contents;
}

}  // namespace

FileContents readWholeFile(const std::string& path, uint64_t largest) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return {FileReadStatus::missing, {}, {}, 0};
    return failure(error);
  }
  try {
    return readOpenFile(file.get(), largest);
  } catch (const std::bad_alloc&) {
    return {FileReadStatus::unreadable, {}, outOfMemoryMessage(), 0};
  }
}

}  // namespace talvoren
