#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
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
// thread, where the receiver's functions run. A failure of the thread is reported there too.
// The owner going asks the thread to stop and does not wait for it: the thread stops between two
// drafts, hands nothing more over, and ends by itself.
class DraftListing {
 public:
  using Batch = std::vector<ListedDraft>;
  using Marker = std::function<DraftMark(const ListedDraft& draft)>;
  using List = std::function<std::vector<ListedDraft>(const std::string& folder, const StopAsked&)>;
  // `mark` may be empty: the drafts listed then keep the marks `list` gave them. `reread` gives
  // the drafts of the named entries of the folder again, after a change there (changedDrafts).
  struct Lister {
    List list;
    Marker mark;
    std::function<std::vector<ListedDraft>(
        const std::string& folder, const std::vector<std::string>& entryNames, const StopAsked&)>
        reread;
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
  struct Shared;  // between the owner and the thread, which may outlive it
  struct Job;     // what the thread is handed when it starts
  static DWORD WINAPI runJob(void* job);
  void takeMail();
  void reportAllListed();

  Receiver receiver_;
  std::shared_ptr<Shared> shared_;
  bool allListed_ = false;
  bool reported_ = false;
  bool failed_ = false;
  gui::OwnedHandle finished_;
  gui::Mailbox mailbox_;
};

// Waits up to `milliseconds` until every listing thread has ended, those handed off included;
// false when some still run. Nothing in the program waits for them: tests that count the
// process's handles do.
bool waitForListingThreadsToEnd(unsigned milliseconds);

// The lister a new listing calls: listDraftsNewestFirst, draftMarkOf and changedDrafts, unless a
// test has put its own here.
DraftListing::Lister& draftLister();

}  // namespace talvoren::app
