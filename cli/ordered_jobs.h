#pragma once

#include <cstddef>
#include <functional>

namespace talvoren::cli {

// Runs work(i) for every i below `count` on up to `jobs` threads, and calls deliver(i) on the
// calling thread for i = 0, 1, 2, ... in that order, each after its work(i) has finished. At most
// 2 * jobs pieces of work run ahead of the delivery, so finished results never pile up without
// bound. With one job everything runs on the calling thread.
void runInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver);

// The processors of this machine; at least 1.
unsigned processorCount();

}  // namespace talvoren::cli
