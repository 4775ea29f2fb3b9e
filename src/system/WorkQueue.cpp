// The queue's threads, and how a handler's failure reaches the thread that waits for its item.
#include "WorkQueue.h"

#include <utility>

WorkQueue::WorkQueue(unsigned threads, std::size_t items, Handler handler)
    : handler_(std::move(handler)), states_(items, State::idle), failures_(items), ring_(items) {
  try {
    threads_.reserve(threads);
    for (unsigned worker = 0; worker < threads; ++worker)
      threads_.emplace_back([this, worker] { work(worker); });
  } catch (...) {
    // Fewer threads (or none) take the same items; nothing else depends on their number.
  }
}

WorkQueue::~WorkQueue() {
  stop();
}

void WorkQueue::stop() noexcept {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queued_ = 0;
  }
  itemQueued_.notify_all();
  for (std::thread &thread : threads_)
    thread.join();
}

void WorkQueue::push(std::size_t item) {
  if (threads_.empty()) {
    states_[item] = State::queued;
    handle(item, 0);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    states_[item] = State::queued;
    ring_[(first_ + queued_) % ring_.size()] = item;
    ++queued_;
  }
  itemQueued_.notify_one();
}

void WorkQueue::waitFor(std::size_t item) {
  std::exception_ptr failure;
  {
    std::unique_lock lock(mutex_);
    itemHandled_.wait(lock, [&] { return states_[item] != State::queued; });
    states_[item] = State::idle;
    failure = std::exchange(failures_[item], nullptr);
  }
  if (failure)
    std::rethrow_exception(failure);
}

// Runs the handler and records its end; whatever it throws goes to the waiting thread.
void WorkQueue::handle(std::size_t item, unsigned worker) {
  std::exception_ptr failure;
  try {
    handler_(item, worker);
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  failures_[item] = failure;
  states_[item] = State::handled;
}

void WorkQueue::work(unsigned worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    itemQueued_.wait(lock, [&] { return stopping_ || queued_ > 0; });
    if (stopping_)
      return;
    std::size_t item = ring_[first_];
    first_ = (first_ + 1) % ring_.size();
    --queued_;
    lock.unlock();
    handle(item, worker);
    itemHandled_.notify_all();
    lock.lock();
  }
}
