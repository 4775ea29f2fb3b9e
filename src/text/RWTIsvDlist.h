// The ordered records of one cross-section, held by value in one contiguous block of trivially
// copyable records. The block is kept from one cross-section to the next, so refilling it costs
// no allocation, and walking the records walks memory forwards. A filter removes records in one
// forward pass that moves each survivor down over the gaps, then keeps the survivors with
// truncate().
#pragma once

#include "GrowingBlock.h"

#include <cstddef>
#include <span>

template <class T> class RWTIsvDlist {
public:
  std::size_t entries() const { return items_.size(); }
  bool isEmpty() const { return items_.empty(); }

  // Throws std::bad_alloc when memory runs out.
  void append(const T &element) { items_.push_back(element); }
  T &at(std::size_t i) { return items_[i]; }
  const T &at(std::size_t i) const { return items_[i]; }
  std::span<T> elements() { return {items_.data(), items_.size()}; }
  std::span<const T> elements() const { return {items_.data(), items_.size()}; }

  // Keeps the first n elements; n is at most entries().
  void truncate(std::size_t n) { items_.truncate(n); }
  // Forgets every element and keeps the block.
  void clear() { items_.clear(); }

  template <class F> void forEach(F &&f) {
    for (T &element : elements())
      f(element);
  }
  template <class F> void forEach(F &&f) const {
    for (const T &element : elements())
      f(element);
  }

private:
  GrowingBlock<T> items_;
};
