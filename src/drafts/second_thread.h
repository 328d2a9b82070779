#pragma once

#include <future>
#include <system_error>
#include <thread>

namespace talvoren {

// Starts `work` on a second thread when it is worth one and the machine has a second processor;
// otherwise, or when no thread can be started, it runs on the caller's thread when its result is
// asked for. Either way get() gives its result or rethrows what it threw, and the future waits
// for the work before it goes away, so the work may use what the caller holds on its stack.
template <typename Work>
auto onSecondThread(Work work, bool worthAThread) {
  if (worthAThread && std::thread::hardware_concurrency() > 1) {
    try {
      return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
      // no thread to be had: the caller does it
    }
  }
  return std::async(std::launch::deferred, work);
}

}  // namespace talvoren
