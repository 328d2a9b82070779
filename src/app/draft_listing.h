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
// window. It lists in two rounds: first every draft dated and sorted, cheap, so that the newest
// rows show at once; then each draft's mark, from a small read of its draft file, newest first.
// Both rounds are handed over in batches, one at a time, through a mailbox of the user-interface
// thread, where the receiver's functions run. A failure of the thread is reported there too. The
// owner going asks the thread to stop and waits for it, which it then does at once.
class DraftListing {
 public:
  using Batch = std::vector<ListedDraft>;
  using Marker = std::function<DraftMark(const ListedDraft& draft)>;
  // `mark` may be empty: the drafts listed then keep the marks `list` gave them.
  struct Lister {
    std::function<std::vector<ListedDraft>(const std::string& folder)> list;
    Marker mark;
  };
  // Only `add` is needed.
  struct Receiver {
    std::function<void(Batch)> add;    // drafts of the first round
    std::function<void()> allListed;   // the first round is in
    std::function<void(Batch)> marks;  // the same drafts again, with their marks
    std::function<void()> finished;    // the end, not after a failure
  };

  DraftListing(std::string folder, Lister lister, Receiver receiver);
  DraftListing(const DraftListing&) = delete;
  DraftListing& operator=(const DraftListing&) = delete;
  ~DraftListing();

  // The one "listing finished" notice: a manual-reset event, signalled on the user-interface
  // thread once the thread has ended and its last batch has been taken, or its failure reported.
  HANDLE finished() const { return finished_.get(); }

 private:
  struct Handed {
    Batch batch;
    bool marked = false;  // a batch of the second round
  };
  void list(const std::string& folder, const Lister& lister);  // the thread's body
  bool handOverInBatches(Batch& drafts, const Marker& mark);
  bool handOver(Handed handed);  // the thread: waits its turn
  void takeMail();               // the user-interface thread
  void reportAllListed();

  Receiver receiver_;
  std::mutex mutex_;
  std::condition_variable taken_;
  std::optional<Handed> pending_;
  bool stopRequested_ = false;
  bool ended_ = false;
  std::exception_ptr failure_;
  bool allListed_ = false;  // these three are the user-interface thread's own
  bool reported_ = false;
  bool failed_ = false;
  gui::OwnedHandle finished_;
  gui::Mailbox mailbox_;
  std::thread thread_;
};

// The lister a new listing calls: listDraftsNewestFirst and draftMarkOf, unless a test has put
// its own here.
DraftListing::Lister& draftLister();

}  // namespace talvoren::app
