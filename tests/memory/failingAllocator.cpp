// The replaced allocation functions. They count only while a failure is armed, and only on the
// chosen threads.
#include "failingAllocator.h"

#include "blockMemory.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {
// Arms one allocation failure and makes it happen: failAllocation sets the countdown and thread
// choice, then publishes them through `armed`. Each operator new and resizeBlock asks failsNow,
// which counts only while armed and only on the chosen side of the arming thread. The counted
// allocation that reaches zero throws std::bad_alloc, or yields null from resizeBlock, and records
// `failed` for disarmAllocationFailure to return.
std::atomic<bool> armed{false};
std::atomic<long> countdown{-1};
std::atomic<bool> failed{false};
FailingThread chosen = FailingThread::caller;
std::thread::id armingThread;

// Whether this allocation is the one that fails.
bool failsNow() {
  if (!armed.load(std::memory_order_acquire))
    return false;
  bool onArmingThread = std::this_thread::get_id() == armingThread;
  if (onArmingThread != (chosen == FailingThread::caller))
    return false;
  // fetch_sub returns the old value: with n = 2 the third counted allocation sees 0 and fails, and
  // later ones see negatives and pass, so the failure comes once.
  if (countdown.fetch_sub(1) != 0)
    return false;
  failed = true;
  return true;
}
} // namespace

void failAllocation(long n, FailingThread thread) {
  chosen = thread;
  armingThread = std::this_thread::get_id();
  failed = false;
  // Written before the release store of `armed`, so a thread that acquires `armed` as true also
  // sees this countdown and thread choice.
  countdown = n;
  armed.store(true, std::memory_order_release);
}

bool disarmAllocationFailure() {
  armed.store(false, std::memory_order_release);
  return failed;
}

void *operator new(std::size_t size) {
  if (failsNow())
    throw std::bad_alloc();
  // A zero-byte request still gets a distinct block, since malloc(0) may return null.
  if (void *memory = std::malloc(size == 0 ? 1 : size))
    return memory;
  throw std::bad_alloc();
}

void *operator new[](std::size_t size) {
  return ::operator new(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
  try {
    // The nothrow forms go through the throwing operator, so they count and can fail like the
    // others.
    return ::operator new(size);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
  return ::operator new(size, std::nothrow);
}

void operator delete(void *memory) noexcept {
  std::free(memory);
}

void operator delete[](void *memory) noexcept {
  std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void *memory, std::size_t) noexcept {
  std::free(memory);
}

void *resizeBlock(void *block, std::size_t bytes) noexcept {
  return failsNow() ? nullptr : std::realloc(block, bytes);
}

void operator delete(void *memory, const std::nothrow_t &) noexcept {
  std::free(memory);
}

void operator delete[](void *memory, const std::nothrow_t &) noexcept {
  std::free(memory);
}
