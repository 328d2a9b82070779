#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "gui/handles.h"
#include "gui/mailbox.h"

namespace talvoren::gui {

// What changed in a watched folder: the names of its own entries that were made, removed,
// renamed or written, or inside which something was (a draft's files); `all` when the system lost
// count (too many changes at once) and the whole folder is to be looked at again.
struct FolderChanges {
  std::set<std::string> names;  // UTF-8
  bool all = false;
  bool empty() const { return names.empty() && !all; }
};

// Watches a folder and everything in it through the system's change notices, on a thread of its
// own. A burst of changes (a program saving many files) gives one call of `onChanged` on the
// user-interface thread, once the folder has been quiet for a moment, or at the latest a second
// after the burst began. A folder that cannot be watched (it does not exist) is not watched. The
// owner going stops the thread and waits for it, which is at once.
class FolderWatch {
 public:
  FolderWatch(const std::string& folder, std::function<void(FolderChanges)> onChanged);
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch();

  bool watching() const { return thread_.joinable(); }

 private:
  class Reader;
  void watch(Reader& reader);  // the thread's body
  void handOver(FolderChanges changes);
  void takeMail();

  std::function<void(FolderChanges)> onChanged_;
  std::mutex mutex_;
  FolderChanges pending_;
  OwnedHandle stop_;
  Mailbox mailbox_;
  std::thread thread_;
};

}  // namespace talvoren::gui
