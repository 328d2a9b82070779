#pragma once

#include <system_error>
#include <thread>
#include <utility>

namespace talvoren {

// Runs `work` on a second thread when it is worth one and the machine has a second processor;
// started() says whether it does, for the caller then does that work itself. The thread is
// joined when the object goes away, so the work may use what the caller holds on its stack. The
// work must not throw: it is given no one to throw to.
class SecondThread {
 public:
  template <typename Work>
  SecondThread(Work work, bool worthAThread) {
    if (!worthAThread || std::thread::hardware_concurrency() < 2) return;
    try {
      thread_ = std::thread(std::move(work));
    } catch (const std::system_error&) {
      // no thread to be had: the caller does it
    }
  }
  SecondThread(const SecondThread&) = delete;
  SecondThread& operator=(const SecondThread&) = delete;
  ~SecondThread() {
    if (thread_.joinable()) thread_.join();
  }

  bool started() const { return thread_.joinable(); }

 private:
  std::thread thread_;
};

}  // namespace talvoren
