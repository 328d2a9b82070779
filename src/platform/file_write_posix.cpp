#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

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
    if (wrote == 0) errno = ENOSPC;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// The temporary files being written, for a signal handler to remove: only fixed storage and
// atomics, since a handler may use nothing else. A writer that finds no free slot writes unlisted.
struct TemporarySlot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 listed
  char path[PATH_MAX];
};
TemporarySlot temporarySlots[16];
std::atomic<TemporaryFileProbe> temporaryFileProbe{nullptr};

class ListedTemporary {
 public:
  explicit ListedTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    for (TemporarySlot& slot : temporarySlots) {
      int expected = 0;
      if (!slot.state.compare_exchange_strong(expected, 1)) continue;
      std::memcpy(slot.path, path.c_str(), path.size() + 1);
      slot.state.store(2);
      slot_ = &slot;
      return;
    }
  }
  ~ListedTemporary() {
    if (slot_) slot_->state.store(0);
  }
  ListedTemporary(const ListedTemporary&) = delete;
  ListedTemporary& operator=(const ListedTemporary&) = delete;

 private:
  TemporarySlot* slot_ = nullptr;
};

void removeListedTemporaries() {
  for (TemporarySlot& slot : temporarySlots) {
    if (slot.state.load() == 2) ::unlink(slot.path);
  }
}

void removeTemporariesAndEnd(int signal) {
  removeListedTemporaries();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Descriptor links (/dev/stdout, /dev/fd/N, /proc/self/fd/N) name what a process holds open:
// their target is written in place even when it is a regular file, as a shell's `>` would.
bool isDescriptorLink(const std::string& path) {
  return path.rfind("/proc/", 0) == 0 || path.rfind("/dev/fd/", 0) == 0;
}

struct Target {
  std::string path;      // the file itself, past every symbolic link
  bool inPlace = false;  // written through, not replaced
  int error = 0;         // a loop of links, say
  std::string refusal;   // a link not to be followed, in words
};

// The system's own guard against links planted for another user to follow (Linux's protected
// links): in a folder that every user may write and whose sticky bit is set, only a link of the
// follower's own or of the folder's owner is followed. We read links ourselves and rename over
// their files, which the system never sees as following, so we keep that rule ourselves.
bool plantedByAnother(const std::string& link, const struct stat& linkStatus) {
  struct stat folder {};
  if (::stat(folderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folder.st_uid;
}

// Follows `path`'s symbolic links to the name that is to be replaced, so that a link stays a link
// and its file gets the bytes. A link to nothing names the file it would make.
Target targetOf(const std::string& path) {
  Target target{path, false, 0, {}};
  for (int hops = 0;; ++hops) {
    if (isDescriptorLink(target.path)) return {path, true, 0, {}};
    struct stat status {};
    if (::lstat(target.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    if (hops == 40) return {path, false, ELOOP, {}};
    if (plantedByAnother(target.path, status)) {
      return {path, false, 0,
              "a link another user made in a folder shared by all users; not followed"};
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(target.path.c_str(), link.data(), link.size());
    if (length < 0) return {path, false, errno, {}};
    link.resize(static_cast<std::size_t>(length));
    target.path = link.front() == '/' ? link : folderOf(target.path) + "/" + link;
  }
}

// A device, a FIFO or a descriptor's file takes the bytes where it stands: renaming a file over it
// would put a file where the system or another program expects that thing.
FileWriteResult writeInPlace(const std::string& path, std::string_view bytes, bool truncate) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (truncate ? O_TRUNC : 0));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failure(errno);
  const bool written = writeAll(fd, bytes);
  const int writeError = errno;
  if (::close(fd) != 0 && written && errno != EINTR) return failure(errno);
  return written ? FileWriteResult{true, {}} : failure(writeError);
}

// A replaced file's permission bits, and its owner where we may give it (as root).
void takeOverRights(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not ours to give: the new file stays ours, with the old file's permission bits.
  }
  ::fchmod(fd, old.st_mode & 07777);
}

// A short hidden name of its own beside the target, so that a target with the longest name the
// system allows still has room for it.
std::string temporaryNameIn(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz234567";
  uint64_t seed = (uint64_t{static_cast<unsigned>(::getpid())} << 32) ^ counter.fetch_add(1) ^
                  static_cast<uint64_t>(::clock()) * 0x9E3779B97F4A7C15ull ^
                  reinterpret_cast<uintptr_t>(&seed);
  std::string name = folder + "/.talvoren-";
  for (int i = 0; i < 8; ++i, seed = seed * 6364136223846793005ull + 1442695040888963407ull) {
    name += kLetters[(seed >> 59) & 31];
  }
  return name;
}

FileWriteResult replaceAtomically(const std::string& path, std::string_view bytes, FileFlush flush,
                                  const struct stat* old) {
  const std::string folder = folderOf(path);
  for (int attempt = 0;; ++attempt) {
    const std::string temporary = temporaryNameIn(folder);
    // Listed before it exists, so that no signal finds it made and not yet listed.
    const ListedTemporary listed(temporary);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && attempt < 100) continue;
    if (fd < 0) return failure(errno);
    if (const TemporaryFileProbe probe = temporaryFileProbe.load()) probe(temporary.c_str());
    if (old) takeOverRights(fd, *old);
    const bool written = writeAll(fd, bytes) && (flush == FileFlush::byTheSystem || fsync(fd) == 0);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
      const int error = written ? errno : writeError;
      ::unlink(temporary.c_str());
      return failure(error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
      const int renameError = errno;
      ::unlink(temporary.c_str());
      return failure(renameError);
    }
    return {true, {}};
  }
}

}  // namespace

FileWriteResult writeFileAtomically(const std::string& path, std::string_view bytes,
                                    FileFlush flush) {
  const Target target = targetOf(path);
  if (target.error != 0) return failure(target.error);
  if (!target.refusal.empty()) return {false, target.refusal};
  struct stat status {};
  const bool exists = ::stat(target.path.c_str(), &status) == 0;
  if (target.inPlace) return writeInPlace(target.path, bytes, exists && S_ISREG(status.st_mode));
  if (exists && S_ISDIR(status.st_mode)) return failure(EISDIR);
  if (exists && !S_ISREG(status.st_mode)) return writeInPlace(target.path, bytes, false);
  // Renaming needs only the folder's permission; a file its user may not write stays as it is, as
  // it would for cp.
  if (exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return failure(errno);
  }
  return replaceAtomically(target.path, bytes, flush, exists ? &status : nullptr);
}

void removeTemporaryFilesOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = removeTemporariesAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    // A signal the caller's parent chose to ignore (nohup, a background job) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void setTemporaryFileProbe(TemporaryFileProbe probe) {
  temporaryFileProbe.store(probe);
}

bool createFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 || folderExists(path);
}

bool folderExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace talvoren
