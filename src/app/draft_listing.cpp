#include "app/draft_listing.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "drafts/changed_drafts.h"
#include "gui/failure_barrier.h"

namespace talvoren::app {
namespace {

// Small enough that a batch never keeps the interface busy for long, large enough that a folder
// of many thousand drafts needs few rounds.
constexpr size_t kBatchSize = 256;

// The handles of the listing threads started and not yet seen to have ended. Nothing in the
// program waits on them: a handle is closed once its thread has ended, when the next listing
// starts. The threads touch none of this.
std::vector<gui::OwnedHandle>& listingThreads() {
  static std::vector<gui::OwnedHandle> threads;
  return threads;
}

void forgetEndedThreads() {
  std::erase_if(listingThreads(), [](const gui::OwnedHandle& thread) {
    return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
  });
}

struct Handed {
  DraftListing::Batch batch;
  bool marked = false;  // a batch of the second round
};

}  // namespace

// The mailbox is the owner's: the thread posts to it only under the lock and only while the
// owner is there, which the owner going ends under the same lock.
struct DraftListing::Shared {
  std::mutex mutex;
  std::condition_variable taken;
  std::optional<Handed> pending;
  std::atomic<bool> stopRequested = false;
  bool ended = false;
  std::exception_ptr failure;
  const gui::Mailbox* mailbox = nullptr;

  bool stopped() const { return stopRequested.load(std::memory_order_relaxed); }
  void postLocked() const {
    if (mailbox) mailbox->post();
  }
  // One batch waits at a time: the interface takes it between its own messages, and a stop
  // request is seen before the next. False once the stop is requested.
  bool handOver(Handed handed) {
    std::unique_lock lock(mutex);
    taken.wait(lock, [this] { return stopped() || !pending; });
    if (stopped()) return false;
    pending = std::move(handed);
    postLocked();
    return true;
  }
  // Marked with `mark` just before it goes, when that is given, each draft after asking whether
  // the listing is still wanted. False once the stop is requested.
  bool handOverInBatches(Batch& drafts, const Marker& mark) {
    for (size_t first = 0; first < drafts.size(); first += kBatchSize) {
      const auto begin = drafts.begin() + static_cast<std::ptrdiff_t>(first);
      const auto end =
          drafts.begin() + static_cast<std::ptrdiff_t>(std::min(first + kBatchSize, drafts.size()));
      for (auto draft = begin; mark && draft != end; ++draft) {
        if (stopped()) return false;
        draft->mark = mark(*draft);
      }
      if (!handOver({Batch(begin, end), static_cast<bool>(mark)})) return false;
    }
    return true;
  }
  // The thread's body.
  void list(const std::string& folder, const Lister& lister) {
    try {
      Batch drafts = lister.list(folder, [this] { return stopped(); });
      // Newest first, as the rows stand: the marks in view come first.
      if (handOverInBatches(drafts, {}) && lister.mark) handOverInBatches(drafts, lister.mark);
    } catch (...) {
      const std::lock_guard lock(mutex);
      failure = std::current_exception();
    }
    const std::lock_guard lock(mutex);
    ended = true;
    postLocked();
  }
};

struct DraftListing::Job {
  std::shared_ptr<Shared> shared;
  std::string folder;
  Lister lister;
};

DWORD WINAPI DraftListing::runJob(void* job) {
  const std::unique_ptr<Job> owned(static_cast<Job*>(job));
  owned->shared->list(owned->folder, owned->lister);
  return 0;
}

DraftListing::DraftListing(std::string folder, Lister lister, Receiver receiver)
    : receiver_(std::move(receiver)),
      shared_(std::make_shared<Shared>()),
      finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mailbox_([this] { takeMail(); }) {
  shared_->mailbox = &mailbox_;
  forgetEndedThreads();
  auto job = std::make_unique<Job>(Job{shared_, std::move(folder), std::move(lister)});
  const HANDLE thread = CreateThread(nullptr, 0, runJob, job.get(), 0, nullptr);
  if (!thread) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
  job.release();  // the thread's own now
  listingThreads().emplace_back(thread);
}

// A thread in the middle of a slow folder's draft ends on its own once that draft is done.
DraftListing::~DraftListing() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopRequested = true;
    shared_->mailbox = nullptr;
  }
  shared_->taken.notify_all();
}

void DraftListing::reportAllListed() {
  if (std::exchange(allListed_, true)) return;
  if (receiver_.allListed) receiver_.allListed();
}

void DraftListing::takeMail() {
  std::optional<Handed> handed;
  std::exception_ptr failure;
  bool done = false;
  {
    const std::lock_guard lock(shared_->mutex);
    handed = std::exchange(shared_->pending, std::nullopt);
    failure = std::exchange(shared_->failure, nullptr);
    done = shared_->ended;
  }
  shared_->taken.notify_all();
  if (handed && !handed->marked) receiver_.add(std::move(handed->batch));
  if (handed && handed->marked) {
    reportAllListed();
    if (receiver_.marks) receiver_.marks(std::move(handed->batch));
  }
  if (failure) {
    failed_ = true;
    gui::reportFailure(failure);
  }
  // The last batch's mail may already see the end, and the end's own mail then comes as well.
  if (!done || std::exchange(reported_, true)) return;
  // Only a listing that ended by itself gets here: one asked to stop is gone with its mailbox.
  // The notice is given first, so that the receiver already sees this listing as ended.
  SetEvent(finished_.get());
  if (!failed_) {
    reportAllListed();
    if (receiver_.finished) receiver_.finished();
  }
}

// One thread after the other, within one deadline: a wait for all of them at once takes no more
// than 64 handles.
bool waitForListingThreadsToEnd(unsigned milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  bool ended = true;
  for (const gui::OwnedHandle& thread : listingThreads()) {
    const ULONGLONG now = GetTickCount64();
    const auto left = static_cast<DWORD>(now < deadline ? deadline - now : 0);
    if (WaitForSingleObject(thread.get(), left) != WAIT_OBJECT_0) {
      ended = false;
      break;
    }
  }
  forgetEndedThreads();
  return ended;
}

DraftListing::Lister& draftLister() {
  static DraftListing::Lister lister{listDraftsNewestFirst, draftMarkOf, changedDrafts};
  return lister;
}

}  // namespace talvoren::app
