/*
 * Runs numbered pieces of work on several threads and hands them back in number order on the
 * calling thread. Workers and the delivering thread share one mutex-guarded state: which pieces
 * are finished, the next piece to claim and how many are delivered. Each change to that state
 * wakes everyone on one condition variable. When no second thread can be had, the same pieces run
 * one after another on the caller.
 */
#include "ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace talvoren::cli {
namespace {

class OrderedRun {
 public:
  // The window is twice the thread count. With 3 threads and nothing delivered, pieces 0 to 5 may
  // be claimed, and piece 6 waits until piece 0 is delivered.
  OrderedRun(std::size_t count, unsigned jobs) : finished_(count, false), window_(2 * jobs) {}

  // A worker's loop: claim the next piece while the window allows, do it, mark it finished.
  void work(const std::function<void(std::size_t)>& work) {
    while (true) {
      std::size_t piece = 0;
      {
        std::unique_lock lock(mutex_);
        // Also wakes once every piece is claimed, so that idle workers return instead of waiting
        // for a delivery that would never widen the window for them.
        changed_.wait(lock,
                      [&] { return next_ >= finished_.size() || next_ < delivered_ + window_; });
        if (next_ >= finished_.size()) return;
        piece = next_++;
      }
      // Outside the lock, so pieces run side by side; only the finished flag is set under it.
      work(piece);
      std::lock_guard lock(mutex_);
      finished_[piece] = true;
      changed_.notify_all();
    }
  }

  void deliver(const std::function<void(std::size_t)>& deliver) {
    for (std::size_t piece = 0; piece < finished_.size(); ++piece) {
      {
        std::unique_lock lock(mutex_);
        // The deliverer blocks on the lowest undelivered piece, even when later pieces are already
        // finished.
        changed_.wait(lock, [&] { return finished_[piece]; });
      }
      deliver(piece);
      std::lock_guard lock(mutex_);
      // Raising the count moves the window up by one piece and wakes the workers waiting on it.
      delivered_ = piece + 1;
      changed_.notify_all();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> finished_;
  std::size_t window_;
  std::size_t next_ = 0;
  std::size_t delivered_ = 0;
};

}  // namespace

void runInOrderStarting(std::size_t count, unsigned jobs,
                        const std::function<void(std::size_t)>& work,
                        const std::function<void(std::size_t)>& deliver,
                        const ThreadStarter& startThread) {
  // Never more threads than pieces: a count of 0 gives 0 threads, and the loop below then does
  // nothing.
  const std::size_t threads = std::min<std::size_t>(std::max(jobs, 1u), count);
  if (threads > 1) {
    OrderedRun run(count, static_cast<unsigned>(threads));
    std::vector<std::jthread> workers;
    try {
      while (workers.size() < threads) workers.push_back(startThread([&] { run.work(work); }));
    } catch (const std::system_error&) {
      // The system has no more threads to give: those started do the work.
    }
    // The workers are destroyed before run when this returns, so each worker is joined before the
    // state it uses goes away.
    if (!workers.empty()) return run.deliver(deliver);
  }
  for (std::size_t piece = 0; piece < count; ++piece) {
    work(piece);
    deliver(piece);
  }
}

void runInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver) {
  runInOrderStarting(count, jobs, work, deliver,
                     [](std::function<void()> body) { return std::jthread(std::move(body)); });
}

unsigned jobsFor(unsigned requested, std::size_t drafts) {
  constexpr unsigned kThreadsPerProcessor = 4;
  const unsigned most = kThreadsPerProcessor * processorCount();
  // Example: 0 requested on 8 processors with 3 drafts gives min(8, 32) = 8, then min(8, 3) = 3
  // below; no drafts at all still gives 1.
  const std::size_t wanted = std::min<std::size_t>(requested ? requested : processorCount(), most);
  return static_cast<unsigned>(std::max<std::size_t>(std::min(wanted, drafts), 1));
}

unsigned processorCount() {
  // hardware_concurrency may report 0 when it cannot tell.
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace talvoren::cli
