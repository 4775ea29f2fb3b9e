// The work queue: every item is handled once, on the workers or, with none, on the caller;
// what a handler throws reaches the thread that waits for its item, which can then use the item
// again.
#include "WorkQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(WorkQueue, EveryItemHandledOnceAndReused) {
  for (unsigned threads : {0U, 1U, 3U}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::vector<int> handled(5, 0);
    std::atomic<bool> onCaller = false;
    const std::thread::id caller = std::this_thread::get_id();
    WorkQueue queue(threads, handled.size(), [&](std::size_t item, unsigned) {
      ++handled[item];
      if (std::this_thread::get_id() == caller)
        onCaller = true;
    });
    EXPECT_EQ(queue.workers(), threads);
    // Each item three times over, reused only after it has been waited for.
    for (int round = 0; round < 3; ++round) {
      for (std::size_t item = 0; item < handled.size(); ++item)
        queue.push(item);
      for (std::size_t item = 0; item < handled.size(); ++item)
        queue.waitFor(item);
    }
    EXPECT_EQ(handled, std::vector<int>(5, 3));
    EXPECT_EQ(onCaller, threads == 0);
  }
}

TEST(WorkQueue, FailureReachesTheWaitingThreadOnce) {
  for (unsigned threads : {0U, 2U}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    WorkQueue queue(threads, 2, [](std::size_t item, unsigned) {
      if (item == 1)
        throw std::runtime_error("item 1");
    });
    queue.push(0);
    queue.push(1);
    queue.waitFor(0);
    EXPECT_THROW(queue.waitFor(1), std::runtime_error);
    queue.waitFor(1); // the failure was handed over; the item is free again
    queue.push(0);
    queue.waitFor(0);
  }
}
