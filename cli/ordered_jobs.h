#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace talvoren::cli {

// Runs work(i) for every i below `count` on up to `jobs` threads, and calls deliver(i) on the
// calling thread for i = 0, 1, 2, ... in that order, each after its work(i) has finished. At most
// 2 * jobs pieces of work run ahead of the delivery, so finished results never pile up without
// bound. With one job everything runs on the calling thread. A thread the system will not start is
// done without: the run goes on with those it has, or on the calling thread alone. Neither work
// nor deliver may throw.
void runInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver);

// The same with the threads started by `startThread` (which may throw std::system_error, as
// starting a std::jthread does when the system has none to give): for tests.
using ThreadStarter = std::function<std::jthread(std::function<void()>)>;
void runInOrderStarting(std::size_t count, unsigned jobs,
                        const std::function<void(std::size_t)>& work,
                        const std::function<void(std::size_t)>& deliver,
                        const ThreadStarter& startThread);

// How many drafts are read at once for `requested` (0: one per processor): never more than there
// are drafts, nor more than a few per processor, past which threads only take memory.
unsigned jobsFor(unsigned requested, std::size_t drafts);

// The processors of this machine; at least 1.
unsigned processorCount();

}  // namespace talvoren::cli
