#include "platform/file_view.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/file_bytes_posix.h"
#include "platform/mapping_guard_posix.h"

namespace talvoren {
namespace {

// Below this, copying the bytes costs less than making and unmaking a mapping.
constexpr uint64_t kSmallestMapped = 64 * 1024;

struct GuardedMapping {
  const char* bytes = nullptr;  // null when the file is not mapped
  int slot = -1;
};

// The file mapped and known to the guard, or nothing where either cannot be done: the file is
// then read instead.
GuardedMapping mapGuarded(int fd, std::size_t size) {
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) return {};
  const int slot = guardMapping(mapped, size);
  if (slot < 0) {
    munmap(mapped, size);
    return {};
  }
  return {static_cast<const char*>(mapped), slot};
}

FileViewResult inMemory(FileContents contents) {
  return {contents.status, FileView(std::move(contents.bytes)), std::move(contents.reason),
          contents.size};
}

}  // namespace

FileViewResult viewWholeFile(const std::string& path, uint64_t largest) {
  const ReadOnlyFile file(path);
  if (file.fd() < 0) return inMemory(openFailure(errno));
  const uint64_t size = reportedSize(file.fd());
  if (size >= kSmallestMapped && size <= largest && size <= SIZE_MAX) {
    const auto length = static_cast<std::size_t>(size);
    const GuardedMapping mapping = mapGuarded(file.fd(), length);
    if (mapping.bytes) {
      return {FileReadStatus::read,
              FileView(mapping.bytes, length, mapping.slot, dup(file.fd())), {}, 0};
    }
  }
  return inMemory(readOpenFile(file.fd(), size, largest));
}

bool FileView::intact() const {
  if (guardSlot_ < 0) return true;
  struct stat status {};
  const bool stillWhole = mappedFile_ >= 0 && fstat(mappedFile_, &status) == 0 &&
                          static_cast<uint64_t>(status.st_size) >= mappedSize_;
  return stillWhole && mappingIntact(guardSlot_);
}

void FileView::release() {
  if (!mapped_) return;
  // Unguarded first: once unmapped, its addresses may be mapped again for another view.
  unguardMapping(guardSlot_);
  munmap(const_cast<char*>(mapped_), mappedSize_);
  if (mappedFile_ >= 0) close(mappedFile_);
}

}  // namespace talvoren
