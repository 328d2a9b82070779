/*
 * Tests for runInOrder, runInOrderStarting, jobsFor and processorCount. Work callbacks may run on
 * other threads, but each delivery must come on the caller's thread, once per index, in index
 * order, after that index's work is done. The tests vary the job and piece counts, bound how far
 * work runs ahead of delivery, let a starter refuse threads, and check how jobsFor caps the job
 * count.
 */
#include "ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace talvoren::cli {
namespace {

TEST(OrderedJobs, DeliversEachPieceOnceInOrderAfterItsWork) {
  for (unsigned jobs : {1u, 2u, 3u, 4u, 8u, 64u}) {
    for (std::size_t count : {0u, 1u, 2u, 7u, 100u}) {
      SCOPED_TRACE(testing::Message() << jobs << " jobs, " << count << " pieces");
      // Work may run on several threads at once, so its counters are atomic. The delivered list
      // and the flags stay plain because delivery is expected only on the caller's thread.
      std::vector<std::atomic<int>> worked(count);
      std::vector<std::size_t> delivered;
      const std::thread::id caller = std::this_thread::get_id();
      bool deliveredElsewhere = false, deliveredBeforeWork = false;
      runInOrder(
          count, jobs, [&](std::size_t i) { worked[i]++; },
          [&](std::size_t i) {
            deliveredElsewhere |= std::this_thread::get_id() != caller;
            // This flags a delivery whose work has not run yet, or has run twice.
            deliveredBeforeWork |= worked[i] != 1;
            delivered.push_back(i);
          });
      std::vector<std::size_t> expected(count);
      for (std::size_t i = 0; i < count; ++i) expected[i] = i;
      EXPECT_EQ(delivered, expected);
      EXPECT_FALSE(deliveredElsewhere);
      EXPECT_FALSE(deliveredBeforeWork);
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(worked[i], 1) << i;
    }
  }
}

// Work never runs more than twice the jobs ahead of delivery, so a batch holds only a few
// finished drafts at a time, however slow the first one is.
TEST(OrderedJobs, WorkStaysWithinTheWindowAheadOfDelivery) {
  for (unsigned jobs : {2u, 4u}) {
    std::atomic<std::size_t> delivered{0}, furthestAhead{0};
    runInOrder(
        200, jobs,
        [&](std::size_t i) {
          // This counts how far work has got past the last delivery. For example, piece 9 with
          // five pieces delivered gives 10 - 5 = 5. It never drops below 1, since piece i is
          // delivered only after its own work.
          const std::size_t ahead = i + 1 - delivered.load();
          std::size_t seen = furthestAhead.load();
          // The loop raises furthestAhead to the largest gap seen. A failed exchange reloads seen,
          // so a racing larger value is kept.
          while (ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead)) {
          }
        },
        [&](std::size_t i) { delivered = i + 1; });
    EXPECT_LE(furthestAhead.load(), 2u * jobs) << jobs << " jobs";
  }
}

TEST(OrderedJobs, UsesManyThreadsWhenAskedAndOneWhenNot) {
  for (unsigned jobs : {1u, 4u}) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onCaller{false};
    runInOrder(
        8, jobs, [&](std::size_t) { onCaller = onCaller || std::this_thread::get_id() == caller; },
        [](std::size_t) {});
    EXPECT_EQ(onCaller.load(), jobs == 1) << jobs << " jobs";
  }
  EXPECT_GE(processorCount(), 1u);
}

// The system gives fewer threads than asked for, or none: the batch goes on with those it has,
// every piece worked once and delivered in order.
TEST(OrderedJobs, AThreadThatCannotStartIsDoneWithout) {
  for (const std::size_t startable : {0u, 1u, 3u}) {
    SCOPED_TRACE(testing::Message() << startable << " threads to be had");
    std::size_t started = 0;
    // After startable threads have started, the starter throws as the system does when it has no
    // threads. With zero, the batch must finish without any started threads.
    const ThreadStarter starter = [&](std::function<void()> body) {
      if (started == startable) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      }
      ++started;
      return std::jthread(std::move(body));
    };
    std::vector<std::atomic<int>> worked(50);
    std::vector<std::size_t> delivered;
    runInOrderStarting(
        worked.size(), 8, [&](std::size_t i) { worked[i]++; },
        [&](std::size_t i) { delivered.push_back(i); }, starter);
    ASSERT_EQ(delivered.size(), worked.size());
    for (std::size_t i = 0; i < worked.size(); ++i) {
      EXPECT_EQ(delivered[i], i);
      EXPECT_EQ(worked[i], 1) << i;
    }
  }
}

TEST(OrderedJobs, JobsAreCappedByTheDraftsAndTheProcessors) {
  const unsigned processors = processorCount();
  // Zero requested means the processor count. The job count never exceeds the drafts but stays at
  // least 1, even for no drafts. It is capped at four times the processors, so 1000 requested for
  // 3 drafts gives 3.
  const struct {
    unsigned requested;
    std::size_t drafts;
    unsigned jobs;
  } cases[] = {
      {0, 1000, processors},       {1, 1000, 1},
      {1000, 3, 3},                {1000, 100000, 4 * processors},
      {0, 1, 1},                   {7, 0, 1},
      {4 * processors, 1000, 4 * processors},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jobsFor(c.requested, c.drafts), c.jobs) << c.requested << " for " << c.drafts;
  }
}

}  // namespace
}  // namespace talvoren::cli
