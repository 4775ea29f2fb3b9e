// A real allocation made to fail: this test program replaces operator new and the memory behind
// GrowingBlock, and can make the Nth allocation from now on fail on the thread that asks, or on
// any other thread.
#pragma once

#include <cstddef>

enum class FailingThread {
  caller, // the thread that arms the failure: the reading thread of a run it starts
  others, // any other thread: the workers
};

// From now on, the allocation numbered `n` (counted from 0) on `thread` fails once.
void failAllocation(long n, FailingThread thread);
// No allocation fails any more. True when the armed one did.
bool disarmAllocationFailure();
