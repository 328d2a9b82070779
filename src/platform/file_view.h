#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bytes.h"
#include "platform/file_bytes.h"

namespace talvoren {

struct FileViewResult;

// A whole file's bytes (path in UTF-8) for a reader that goes through them once: a large file is
// mapped rather than copied where the system allows it. The same statuses, limit and failures as
// readWholeFile, and never an exception, but only a regular file is read: a FIFO or a device is
// refused at once as unreadable, without waiting for a writer or reading without end. A mapped
// file's pages are set up as they are first read.
FileViewResult viewWholeFile(const std::string& path,
                             uint64_t largest = std::numeric_limits<uint64_t>::max());

// What tells one version of a file from another without reading it: which file stands at the
// name, its size, and when its bytes and its entry last changed. Equal before and after a read:
// no other program wrote the file meanwhile (short of a rewrite of the same size within one tick
// of the system's file clock).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t file = 0;
  uint64_t size = 0;
  int64_t modified = 0;  // in the system's own units
  int64_t changed = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` now; all zero when there is none.
FileIdentity fileIdentity(const std::string& path);

// Read access to a file's bytes, which stay valid as long as the view: either the file mapped into
// memory or its bytes held in memory. Move-only.
class FileView {
 public:
  FileView() = default;
  explicit FileView(Bytes held) : held_(std::move(held)) {}
  FileView(FileView&& other) noexcept
      : held_(std::move(other.held_)),
        mapped_(std::exchange(other.mapped_, nullptr)),
        mappedSize_(std::exchange(other.mappedSize_, 0)),
        guardSlot_(std::exchange(other.guardSlot_, -1)),
        mappedFile_(std::exchange(other.mappedFile_, -1)) {}
  FileView& operator=(FileView&& other) noexcept {
    FileView taken(std::move(other));
    swap(taken);
    return *this;
  }
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView() { release(); }

  std::string_view bytes() const {
    return mapped_ ? std::string_view(mapped_, mappedSize_) : std::string_view(held_);
  }

  // False when the file was cut short under the mapping while it was being read: the bytes past
  // its new end then read as zero bytes instead of ending the process. A reader that finds it
  // false must not trust what it read. Bytes held in memory are always intact.
  bool intact() const;

 private:
  friend FileViewResult viewWholeFile(const std::string& path, uint64_t largest);
  FileView(const char* mapped, std::size_t size, int guardSlot, int mappedFile)
      : mapped_(mapped), mappedSize_(size), guardSlot_(guardSlot), mappedFile_(mappedFile) {}
  void swap(FileView& other) noexcept {
    held_.swap(other.held_);
    std::swap(mapped_, other.mapped_);
    std::swap(mappedSize_, other.mappedSize_);
    std::swap(guardSlot_, other.guardSlot_);
    std::swap(mappedFile_, other.mappedFile_);
  }
  void release();  // at the end of the view: unmaps a mapped file (each system's half has its own)

  Bytes held_;
  const char* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
  int guardSlot_ = -1;  // where the mapping is known to the guard against files cut short
  // The mapped file, kept open to ask its size at the end: a file cut short within the page the
  // reader stopped in raises no fault, and reads as zero bytes all the same.
  int mappedFile_ = -1;
};

struct FileViewResult {
  FileReadStatus status = FileReadStatus::missing;
  FileView view;       // empty unless read
  std::string reason;  // unreadable: the system's words for why, when it gave any
  uint64_t size = 0;   // tooLarge: the size the file has
  FileIdentity identity;  // read: of the file as it was opened
};

}  // namespace talvoren
