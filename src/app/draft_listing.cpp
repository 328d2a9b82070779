#include "app/draft_listing.h"

#include <algorithm>
#include <iterator>

#include "gui/failure_barrier.h"

namespace talvoren::app {
namespace {

// Small enough that a batch never keeps the interface busy for long, large enough that a folder
// of many thousand drafts needs few rounds.
constexpr size_t kBatchSize = 256;

}  // namespace

DraftListing::DraftListing(std::string folder, Lister lister, Receiver receiver)
    : receiver_(std::move(receiver)),
      finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mailbox_([this] { takeMail(); }) {
  thread_ = std::thread(
      [this, folder = std::move(folder), lister = std::move(lister)] { list(folder, lister); });
}

DraftListing::~DraftListing() {
  {
    const std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  taken_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DraftListing::list(const std::string& folder, const Lister& lister) {
  try {
    Batch drafts = lister.list(folder);
    // Newest first, as the rows stand: the marks in view come first.
    if (handOverInBatches(drafts, {}) && lister.mark) handOverInBatches(drafts, lister.mark);
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  mailbox_.post();
}

// Marked with `mark` just before it goes, when that is given. False once the stop is requested.
bool DraftListing::handOverInBatches(Batch& drafts, const Marker& mark) {
  for (size_t first = 0; first < drafts.size(); first += kBatchSize) {
    const auto begin = drafts.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end =
        drafts.begin() + static_cast<std::ptrdiff_t>(std::min(first + kBatchSize, drafts.size()));
    if (mark) std::for_each(begin, end, [&](ListedDraft& draft) { draft.mark = mark(draft); });
    if (!handOver({Batch(begin, end), static_cast<bool>(mark)})) return false;
  }
  return true;
}

// One batch waits at a time: the interface takes it between its own messages, and a stop
// request is seen before the next. False once the stop is requested.
bool DraftListing::handOver(Handed handed) {
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [this] { return stopRequested_ || !pending_; });
  if (stopRequested_) return false;
  pending_ = std::move(handed);
  lock.unlock();
  mailbox_.post();
  return true;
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
    const std::lock_guard lock(mutex_);
    handed = std::exchange(pending_, std::nullopt);
    failure = std::exchange(failure_, nullptr);
    done = ended_;
  }
  taken_.notify_all();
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
  if (!failed_) {
    reportAllListed();
    if (receiver_.finished) receiver_.finished();
  }
  SetEvent(finished_.get());
}

DraftListing::Lister& draftLister() {
  static DraftListing::Lister lister{listDraftsNewestFirst, draftMarkOf};
  return lister;
}

}  // namespace talvoren::app
