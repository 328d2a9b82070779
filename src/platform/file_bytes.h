#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/bytes.h"

namespace talvoren {

enum class FileReadStatus { read, missing, unreadable, tooLarge };

struct FileContents {
  FileReadStatus status = FileReadStatus::missing;
  Bytes bytes;         // empty unless read
  std::string reason;  // unreadable: the system's words for why, when it gave any
  uint64_t size = 0;   // tooLarge: the size the file has
};

// Reads a whole file (path in UTF-8). A file larger than `largest` bytes is not read at all
// (tooLarge), and running out of memory while reading ends as unreadable: a caller never sees an
// exception. On Windows the file is opened sharing reads, writes and deletes, so a draft the
// editor still holds open is read all the same.
FileContents readWholeFile(const std::string& path,
                           uint64_t largest = std::numeric_limits<uint64_t>::max());

// At most the first `count` bytes of a file, opened as readWholeFile opens it: a small read that
// never waits for a writer. A file that is not a regular file is unreadable.
FileContents readFileStart(const std::string& path, std::size_t count);

// The file's bytes; empty when it cannot be read.
inline Bytes fileBytes(const std::string& path) {
  return readWholeFile(path).bytes;
}

}  // namespace talvoren
