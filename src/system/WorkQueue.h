// Worker threads that handle numbered items taken from one queue: the chunks of the filter, the
// cross-sections of the sweep. The items are slots the caller owns and reuses; the queue holds at
// most one entry per slot, allocated up front, so handing an item in never allocates.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkQueue {
public:
  // Handles `item` on the worker thread numbered `worker`.
  using Handler = std::function<void(std::size_t item, unsigned worker)>;

  // Starts up to `threads` threads for items 0 to items-1. A thread the system cannot start is
  // simply not there; with none, push() handles the item on the calling thread.
  WorkQueue(unsigned threads, std::size_t items, Handler handler);
  WorkQueue(const WorkQueue &) = delete;
  WorkQueue &operator=(const WorkQueue &) = delete;
  // Items not yet started are dropped; those being handled are finished.
  ~WorkQueue();

  // The threads that did start.
  unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
  // Queues an item that is not already queued.
  void push(std::size_t item);
  // Waits until `item`, if it was queued, has been handled, and rethrows what its handler threw.
  // The caller may then reuse the item.
  void waitFor(std::size_t item);

private:
  enum class State : unsigned char { idle, queued, handled };

  void work(unsigned worker);
  void handle(std::size_t item, unsigned worker);
  void stop() noexcept;

  Handler handler_;
  std::vector<State> states_;
  std::vector<std::exception_ptr> failures_;
  std::vector<std::size_t> ring_; // queued items, oldest at first_
  std::size_t first_ = 0;
  std::size_t queued_ = 0;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable itemQueued_;
  std::condition_variable itemHandled_;
  std::vector<std::thread> threads_;
};
