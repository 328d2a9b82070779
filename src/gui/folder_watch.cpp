#include "gui/folder_watch.h"

#include <algorithm>

#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// Long enough to take in the files of one save, short enough that the list follows at once.
constexpr ULONGLONG kQuiet = 250;
constexpr ULONGLONG kLongestBurst = 1000;

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

}  // namespace

FolderWatch::FolderWatch(const std::string& folder, std::function<void()> onChanged)
    : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), mailbox_(std::move(onChanged)) {
  // Not its sub-folders: Wine would watch each of thousands of them, slowing every file
  // operation of the process while it sets them up.
  const HANDLE change = FindFirstChangeNotificationW(toUtf16(folder).c_str(), FALSE, kChanges);
  if (change == INVALID_HANDLE_VALUE) return;
  thread_ = std::thread([this, change] {
    watch(change);
    FindCloseChangeNotification(change);
  });
}

FolderWatch::~FolderWatch() {
  SetEvent(stop_.get());
  if (thread_.joinable()) thread_.join();
}

void FolderWatch::watch(HANDLE change) {
  const HANDLE handles[] = {stop_.get(), change};
  while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
    if (!FindNextChangeNotification(change) || !waitForQuiet(change)) return;
    mailbox_.post();
  }
}

// Takes in the rest of a burst, the notification armed again after each change. False when the
// stop was asked for meanwhile.
bool FolderWatch::waitForQuiet(HANDLE change) {
  const HANDLE handles[] = {stop_.get(), change};
  const ULONGLONG end = GetTickCount64() + kLongestBurst;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return true;
    const auto wait = static_cast<DWORD>(std::min(kQuiet, end - now));
    const DWORD answer = WaitForMultipleObjects(2, handles, FALSE, wait);
    if (answer == WAIT_TIMEOUT) return true;
    if (answer != WAIT_OBJECT_0 + 1 || !FindNextChangeNotification(change)) return false;
  }
}

}  // namespace talvoren::gui
