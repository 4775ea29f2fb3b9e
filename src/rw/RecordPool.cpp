// Slab, bump and free-list management; under AddressSanitizer, the general allocator (see
// pools()).
#include "RecordPool.h"

#include <new>

namespace {
constexpr std::size_t roundUp(std::size_t n) {
  constexpr std::size_t alignment = RecordPool::slotAlignment;
  // With an alignment of 16, a 24-byte record takes (24 + 15) / 16 * 16 = 32 bytes.
  return (n + alignment - 1) / alignment * alignment;
}
} // namespace

RecordPool::RecordPool(std::size_t recordSize) : slotSize_(roundUp(recordSize)) {}

RecordPool::~RecordPool() {
  while (firstSlab_ != nullptr) {
    Slab *next = firstSlab_->next;
    ::operator delete(firstSlab_);
    firstSlab_ = next;
  }
}

char *RecordPool::slotAt(Slab *slab, std::size_t index) const {
  // The slab header is rounded up, so the first slot is aligned like every other slot.
  return reinterpret_cast<char *>(slab) + roundUp(sizeof(Slab)) + index * slotSize_;
}

void *RecordPool::allocate() noexcept {
  if (recordAllocationFailureHook != nullptr && recordAllocationFailureHook())
    return nullptr;
  if (!pools())
    return ::operator new(slotSize_, std::nothrow);
  // Recycled slots are used first. Fresh slots are taken only when the free list is empty.
  if (free_ != nullptr) {
    Slot *slot = free_;
    free_ = slot->next;
    ++live_;
    return slot;
  }
  // After a restart, the bump pointer moves on to the next kept slab before a new one is made.
  if (bumpSlab_ != nullptr && bumpIndex_ == slotsPerSlab) {
    bumpSlab_ = bumpSlab_->next;
    bumpIndex_ = 0;
  }
  if (bumpSlab_ == nullptr) {
    void *memory = ::operator new(roundUp(sizeof(Slab)) + slotSize_ * slotsPerSlab, std::nothrow);
    if (memory == nullptr)
      return nullptr;
    auto *slab = new (memory) Slab{nullptr};
    (lastSlab_ != nullptr ? lastSlab_->next : firstSlab_) = slab;
    lastSlab_ = slab;
    bumpSlab_ = slab;
    bumpIndex_ = 0;
  }
  ++live_;
  return slotAt(bumpSlab_, bumpIndex_++);
}

void RecordPool::release(void *record) noexcept {
  if (record == nullptr)
    return;
  if (!pools()) {
    ::operator delete(record);
    return;
  }
  if (--live_ == 0) {
    // Nothing is alive: start again from the first slot of the first slab.
    free_ = nullptr;
    bumpSlab_ = firstSlab_;
    bumpIndex_ = 0;
    return;
  }
  // The released slot's own memory holds the free-list link.
  free_ = new (record) Slot{free_};
}
