#pragma once

#include <windows.h>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "drafts/listed_draft.h"
#include "gui/handles.h"
#include "gui/mailbox.h"

namespace talvoren::app {

// The drafts of a draft folder, listed by a thread of their own so that a large or slow folder
// never holds up the windows. The thread is handed the folder when it starts and touches no
// window: it hands the drafts over in batches, one at a time, through a mailbox of the
// user-interface thread, where `addBatch` runs. A failure of the thread is reported there too.
// The owner going asks the thread to stop and waits for it, which it then does at once.
class DraftListing {
 public:
  using Batch = std::vector<ListedDraft>;
  using Lister = std::function<std::vector<ListedDraft>(const std::string& folder)>;

  // `onFinished`, when given, runs on the user-interface thread after the last batch, just before
  // the notice is signalled; not after a failure.
  DraftListing(std::string folder, Lister lister, std::function<void(Batch)> addBatch,
               std::function<void()> onFinished = {});
  DraftListing(const DraftListing&) = delete;
  DraftListing& operator=(const DraftListing&) = delete;
  ~DraftListing();

  // The one "listing finished" notice: a manual-reset event, signalled on the user-interface
  // thread once the thread has ended and its last batch has been added, or its failure reported.
  HANDLE finished() const { return finished_.get(); }

 private:
  void list(const std::string& folder, const Lister& lister);  // the thread's body
  bool handOver(Batch batch);                                  // the thread: waits its turn
  void takeMail();                                             // the user-interface thread

  std::function<void(Batch)> addBatch_;
  std::function<void()> onFinished_;
  std::mutex mutex_;
  std::condition_variable taken_;
  std::optional<Batch> pending_;
  bool stopRequested_ = false;
  bool ended_ = false;
  bool reported_ = false;  // these two are the user-interface thread's own
  bool failed_ = false;
  std::exception_ptr failure_;
  gui::OwnedHandle finished_;
  gui::Mailbox mailbox_;
  std::thread thread_;
};

// The lister a new listing calls: listDraftsNewestFirst, unless a test has put its own here.
DraftListing::Lister& draftLister();

}  // namespace talvoren::app
