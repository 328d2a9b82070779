#include "ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace talvoren::cli {
namespace {

class OrderedRun {
 public:
  OrderedRun(std::size_t count, unsigned jobs) : finished_(count, false), window_(2 * jobs) {}

  // A worker's loop: claim the next piece while the window allows, do it, mark it finished.
  void work(const std::function<void(std::size_t)>& work) {
    while (true) {
      std::size_t piece = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock,
                      [&] { return next_ >= finished_.size() || next_ < delivered_ + window_; });
        if (next_ >= finished_.size()) return;
        piece = next_++;
      }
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
        changed_.wait(lock, [&] { return finished_[piece]; });
      }
      deliver(piece);
      std::lock_guard lock(mutex_);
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

void runInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver) {
  const std::size_t threads = std::min<std::size_t>(std::max(jobs, 1u), count);
  if (threads <= 1) {
    for (std::size_t piece = 0; piece < count; ++piece) {
      work(piece);
      deliver(piece);
    }
    return;
  }
  OrderedRun run(count, static_cast<unsigned>(threads));
  std::vector<std::jthread> workers;
  for (std::size_t t = 0; t < threads; ++t) workers.emplace_back([&] { run.work(work); });
  run.deliver(deliver);
}

unsigned processorCount() {
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace talvoren::cli
