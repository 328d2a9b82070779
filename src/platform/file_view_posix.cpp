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

void munmapGuarded(const GuardedMapping& mapping, std::size_t size) {
  unguardMapping(mapping.slot);
  munmap(const_cast<char*>(mapping.bytes), size);
}

FileViewResult inMemory(FileContents contents) {
  return {contents.status, FileView(std::move(contents.bytes)), std::move(contents.reason),
          contents.size, {}};
}

FileIdentity identityOf(const struct stat& status) {
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
          static_cast<uint64_t>(status.st_size),
          int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
          int64_t{status.st_ctim.tv_sec} * 1'000'000'000 + status.st_ctim.tv_nsec};
}

}  // namespace

FileIdentity fileIdentity(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? identityOf(status) : FileIdentity{};
}

FileViewResult viewWholeFile(const std::string& path, uint64_t largest) {
  const ReadOnlyFile file(path, ReadOnlyFile::Opening::withoutWaiting);
  if (file.fd() < 0) return inMemory(openFailure(errno));
  // The kind and the size of what was opened, not of what the name meant a moment before.
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) return inMemory(openFailure(errno));
  if (const std::string reason = notAFileReason(status.st_mode); !reason.empty()) {
    return {FileReadStatus::unreadable, {}, reason, 0, {}};
  }
  const FileIdentity identity = identityOf(status);
  const uint64_t size = reportedSize(status);
  if (size >= kSmallestMapped && size <= largest && size <= SIZE_MAX) {
    const auto length = static_cast<std::size_t>(size);
    const GuardedMapping mapping = mapGuarded(file.fd(), length);
    if (mapping.bytes) {
      const int kept = dup(file.fd());
      if (kept < 0) {
        const int error = errno;
        munmapGuarded(mapping, length);
        return inMemory(openFailure(error));
      }
      return {FileReadStatus::read, FileView(mapping.bytes, length, mapping.slot, kept), {}, 0,
              identity};
    }
  }
  FileViewResult result = inMemory(readOpenFile(file.fd(), size, largest));
  result.identity = identity;
  return result;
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
