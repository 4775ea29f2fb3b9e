// Fixed-size storage for the many small records of a cross-section: slots are carved from
// large slabs and recycled through a free list, so creating and destroying a record costs no
// call to the general allocator. When every record is gone (the end of a cross-section), the
// next records are handed out again in address order from the first slab, so that walking a
// surface line walks memory forwards. Slabs are kept until the pool goes, which bounds memory
// by the largest number of records alive at once.
#pragma once

#include <cstddef>

class RecordPool {
public:
  // Every slot is aligned to this, and slabs hold this many slots.
  static constexpr std::size_t slotAlignment = alignof(std::max_align_t);
  static constexpr std::size_t slotsPerSlab = 4096;

  // Whether records live in slabs. Under AddressSanitizer each record is an allocation of the
  // general allocator instead, so that use after destruction and leaks of single records are
  // caught; slots are then neither reused nor in address order.
  static constexpr bool pools() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
  }

  explicit RecordPool(std::size_t recordSize);
  RecordPool(const RecordPool &) = delete;
  RecordPool &operator=(const RecordPool &) = delete;
  ~RecordPool();

  // Null when memory ran out or the failure hook asked for a failure.
  void *allocate() noexcept;
  void release(void *record) noexcept;

private:
  struct Slot {
    Slot *next;
  };
  struct Slab {
    Slab *next;
  };

  char *slotAt(Slab *slab, std::size_t index) const;

  std::size_t slotSize_;
  Slot *free_ = nullptr;
  Slab *firstSlab_ = nullptr;
  Slab *lastSlab_ = nullptr;
  Slab *bumpSlab_ = nullptr;  // slab that fresh slots come from
  std::size_t bumpIndex_ = 0; // next fresh slot in it
  std::size_t live_ = 0;
};

// When set, consulted before every record allocation; returning true makes it fail. Lets tests
// drive the out-of-memory path at a chosen record.
inline bool (*recordAllocationFailureHook)() = nullptr;
