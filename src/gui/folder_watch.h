#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

#include "gui/handles.h"
#include "gui/mailbox.h"

namespace talvoren::gui {

// Watches a folder's own entries (not what its sub-folders hold) through the system's change
// notification, on a thread of its own: names made, removed or renamed, and entries written. A
// burst of changes (a program saving
// many files) gives one call of `onChanged` on the user-interface thread, once the folder has been
// quiet for a moment, or at the latest a second after the burst began. A folder that cannot be
// watched (it does not exist) is not watched. The owner going stops the thread and waits for it,
// which is at once.
class FolderWatch {
 public:
  FolderWatch(const std::string& folder, std::function<void()> onChanged);
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch();

  bool watching() const { return thread_.joinable(); }

 private:
  void watch(HANDLE change);  // the thread's body
  bool waitForQuiet(HANDLE change);

  OwnedHandle stop_;
  Mailbox mailbox_;
  std::thread thread_;
};

}  // namespace talvoren::gui
