// The ordered records of one cross-section, held by value in one contiguous block. The block is
// kept from one cross-section to the next, so refilling it costs no allocation, and walking the
// records walks memory forwards. A filter removes records in one forward pass that moves each
// survivor down over the gaps, then keeps the survivors with truncate().
#pragma once

#include <cstddef>
#include <span>
#include <vector>

template <class T> class RWTIsvDlist {
public:
  std::size_t entries() const { return items_.size(); }
  bool isEmpty() const { return items_.empty(); }

  // Throws std::bad_alloc when memory runs out.
  void append(const T &element) { items_.push_back(element); }
  T &at(std::size_t i) { return items_[i]; }
  const T &at(std::size_t i) const { return items_[i]; }
  std::span<T> elements() { return items_; }
  std::span<const T> elements() const { return items_; }

  // Keeps the first n elements; n is at most entries().
  void truncate(std::size_t n) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(n), items_.end());
  }
  // Forgets every element and keeps the block.
  void clear() { items_.clear(); }

  template <class F> void forEach(F &&f) {
    for (T &element : items_)
      f(element);
  }
  template <class F> void forEach(F &&f) const {
    for (const T &element : items_)
      f(element);
  }

private:
  std::vector<T> items_;
};
