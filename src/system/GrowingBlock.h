// Elements of a trivially copyable type in one block of memory that grows in place. realloc
// enlarges the block, which the system's allocator does for a large block by remapping its
// pages rather than copying them: a cross-section of millions of points then touches each page
// of its records once as it grows, where a vector would fill a new block and copy at each
// doubling. A block of several megabytes is backed by large pages where the system offers them.
#pragma once

#include "blockMemory.h"
#include "largePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

template <class T> class GrowingBlock {
  static_assert(std::is_trivially_copyable_v<T>);

public:
  GrowingBlock() = default;
  GrowingBlock(const GrowingBlock &) = delete;
  GrowingBlock &operator=(const GrowingBlock &) = delete;
  ~GrowingBlock() { std::free(data_); }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T *data() { return data_; }
  const T *data() const { return data_; }
  T &operator[](std::size_t i) { return data_[i]; }
  const T &operator[](std::size_t i) const { return data_[i]; }

  // Both throw std::bad_alloc when memory runs out.
  void push_back(const T &element) {
    if (size_ == capacity_)
      grow(1);
    data_[size_++] = element;
  }
  void append(const T *elements, std::size_t count) {
    if (count > capacity_ - size_)
      grow(count);
    if (count > 0)
      std::memcpy(data_ + size_, elements, count * sizeof(T));
    size_ += count;
  }
  // Makes room for `n` elements in all; throws std::bad_alloc when memory runs out.
  void reserve(std::size_t n) {
    if (n > capacity_)
      grow(n - size_);
  }
  // Keeps the first n elements, n at most size().
  void truncate(std::size_t n) { size_ = n; }
  // Counts the first n elements as held, n at most capacity(): those past size() must have been
  // written through data().
  void setSize(std::size_t n) { size_ = n; }
  // Forgets the elements and keeps the block.
  void clear() { size_ = 0; }
  // Gives back what the block holds beyond `capacity` elements, at least size(); keeps it all
  // when the system cannot move it.
  void shrink(std::size_t capacity) {
    if (capacity >= capacity_ || capacity < size_)
      return;
    if (void *shrunk = resizeBlock(data_, std::max(capacity, std::size_t{1}) * sizeof(T))) {
      data_ = static_cast<T *>(shrunk);
      capacity_ = capacity;
    }
  }
  // Forgets the elements and gives the block back.
  void release() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

private:
  void grow(std::size_t more) {
    constexpr std::size_t most = static_cast<std::size_t>(-1) / sizeof(T);
    if (more > most - size_)
      throw std::bad_alloc();
    std::size_t capacity = std::max({size_ + more, std::min(capacity_ * 2, most), std::size_t{64}});
    void *grown = resizeBlock(data_, capacity * sizeof(T));
    if (grown == nullptr)
      throw std::bad_alloc();
    data_ = static_cast<T *>(grown);
    capacity_ = capacity;
    if (capacity * sizeof(T) >= largePageBlockBytes)
      adviseLargePages(data_, capacity * sizeof(T));
  }

  T *data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
