#include "gui/folder_watch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// Long enough to take in the files of one save, short enough that the list follows at once.
constexpr ULONGLONG kQuiet = 250;
constexpr ULONGLONG kLongestBurst = 1000;

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;
// The most a notice may hold where the folder is on another machine.
constexpr DWORD kNoticeBytes = 64 * 1024;

bool stopAsked(HANDLE stop) {
  return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0;
}

// Wine watches a sub-folder of a watched tree only once something has opened it since the watch
// began, and then for as long as the watch lasts; Windows watches the whole tree at once. Each
// sub-folder is opened once, which costs Windows little, and stops when the watch does.
void openEachSubFolder(const std::wstring& folder, HANDLE stop) {
  const std::wstring parent =
      folder.empty() || folder.back() == L'\\' || folder.back() == L'/' ? folder : folder + L'\\';
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW((parent + L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchLimitToDirectories, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = found.cFileName;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
      continue;
    const OwnedHandle opened(CreateFileW((parent + found.cFileName).c_str(), FILE_LIST_DIRECTORY,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                         nullptr));
  } while (!stopAsked(stop) && FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

// One outstanding read of the folder's change notices at a time, kept across waits so that no
// change between two of them is missed.
class FolderWatch::Reader {
 public:
  enum class Outcome { changed, quiet, stopped, lost };

  explicit Reader(const std::string& folder)
      : folder_(toUtf16(folder)),
        directory_(CreateFileW(folder_.c_str(), FILE_LIST_DIRECTORY,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                               nullptr)),
        done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        notices_(kNoticeBytes / sizeof(DWORD)) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { cancel(); }

  bool valid() const { return directory_ && done_; }

  // Waits up to `timeout` ms for the next notice and adds what it names to `into`: `quiet` when
  // none came, `stopped` when `stop` was signalled or the folder cannot be read, `lost` when the
  // system lost count and can tell no more.
  Outcome next(HANDLE stop, DWORD timeout, FolderChanges& into) {
    if (!reading_ && !startReading()) return Outcome::stopped;
    // Once the first read is under way: what changes meanwhile is in its notices.
    if (!subFoldersOpened_) {
      subFoldersOpened_ = true;
      openEachSubFolder(folder_, stop);
    }
    const HANDLE handles[] = {stop, done_.get()};
    const DWORD answer = WaitForMultipleObjects(2, handles, FALSE, timeout);
    if (answer == WAIT_TIMEOUT) return Outcome::quiet;
    if (answer != WAIT_OBJECT_0 + 1) return Outcome::stopped;
    DWORD bytes = 0;
    const bool read = GetOverlappedResult(directory_.get(), &overlapped_, &bytes, FALSE);
    const DWORD error = read ? ERROR_SUCCESS : GetLastError();
    reading_ = false;
    // No bytes: more changes than the notice could hold.
    if (!read || bytes == 0) {
      into.all = true;
      return read || error == ERROR_NOTIFY_ENUM_DIR ? Outcome::changed : Outcome::lost;
    }
    addNames(bytes, into);
    return Outcome::changed;
  }

 private:
  bool startReading() {
    ResetEvent(done_.get());
    overlapped_ = {};
    overlapped_.hEvent = done_.get();
    reading_ = ReadDirectoryChangesW(directory_.get(), notices_.data(), kNoticeBytes, TRUE,
                                     kChanges, nullptr, &overlapped_, nullptr);
    return reading_;
  }
  void cancel() {
    if (!reading_) return;
    CancelIoEx(directory_.get(), &overlapped_);
    DWORD bytes = 0;
    GetOverlappedResult(directory_.get(), &overlapped_, &bytes, TRUE);
    reading_ = false;
  }
  // Each notice names a path inside the folder: its first part is the folder's own entry.
  void addNames(DWORD bytes, FolderChanges& into) const {
    const auto* base = reinterpret_cast<const BYTE*>(notices_.data());
    for (DWORD offset = 0; offset + sizeof(FILE_NOTIFY_INFORMATION) <= bytes;) {
      const auto* notice = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(base + offset);
      const std::wstring_view path(notice->FileName, notice->FileNameLength / sizeof(wchar_t));
      const std::wstring_view entry = path.substr(0, path.find(L'\\'));
      if (!entry.empty()) into.names.insert(toUtf8(std::wstring(entry)));
      if (notice->NextEntryOffset == 0) break;
      offset += notice->NextEntryOffset;
    }
  }

  std::wstring folder_;
  OwnedHandle directory_;
  OwnedHandle done_;
  OVERLAPPED overlapped_{};
  std::vector<DWORD> notices_;  // DWORD-aligned, as the notices must be
  bool reading_ = false;
  bool subFoldersOpened_ = false;
};

FolderWatch::FolderWatch(const std::string& folder, std::function<void(FolderChanges)> onChanged)
    : onChanged_(std::move(onChanged)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mailbox_([this] { takeMail(); }) {
  auto reader = std::make_unique<Reader>(folder);
  if (!reader->valid()) return;
  thread_ = std::thread([this, reader = std::move(reader)] { watch(*reader); });
}

FolderWatch::~FolderWatch() {
  SetEvent(stop_.get());
  if (thread_.joinable()) thread_.join();
}

// A burst is taken in whole before it is handed over.
void FolderWatch::watch(Reader& reader) {
  using Outcome = Reader::Outcome;
  for (;;) {
    FolderChanges changes;
    Outcome outcome = reader.next(stop_.get(), INFINITE, changes);
    const ULONGLONG end = GetTickCount64() + kLongestBurst;
    while (outcome == Outcome::changed) {
      const ULONGLONG now = GetTickCount64();
      if (now >= end) break;
      outcome = reader.next(stop_.get(), static_cast<DWORD>(std::min(kQuiet, end - now)), changes);
    }
    if (outcome == Outcome::stopped) return;
    handOver(std::move(changes));
    if (outcome == Outcome::lost) return;
  }
}

void FolderWatch::handOver(FolderChanges changes) {
  if (changes.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    pending_.names.merge(changes.names);
    pending_.all = pending_.all || changes.all;
  }
  mailbox_.post();
}

void FolderWatch::takeMail() {
  FolderChanges changes;
  {
    const std::lock_guard lock(mutex_);
    changes = std::exchange(pending_, {});
  }
  if (!changes.empty()) onChanged_(std::move(changes));
}

}  // namespace talvoren::gui
