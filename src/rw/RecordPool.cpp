// Slab and free-list management. Under AddressSanitizer every record goes to the general
// allocator instead, so that use after destruction and leaks of single records are caught.
#include "RecordPool.h"

#include <new>

namespace {
constexpr std::size_t slotsPerSlab = 4096;
constexpr std::size_t alignment = alignof(std::max_align_t);

constexpr std::size_t roundUp(std::size_t n) { return (n + alignment - 1) / alignment * alignment; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
#else
constexpr bool pooled = true;
#endif
} // namespace

RecordPool::RecordPool(std::size_t recordSize) : slotSize_(roundUp(recordSize)) {}

RecordPool::~RecordPool() {
  while (slabs_ != nullptr) {
    Slab *previous = slabs_->previous;
    ::operator delete(slabs_);
    slabs_ = previous;
  }
}

void *RecordPool::allocate() noexcept {
  if (recordAllocationFailureHook != nullptr && recordAllocationFailureHook())
    return nullptr;
  if (!pooled)
    return ::operator new(slotSize_, std::nothrow);
  if (free_ == nullptr) {
    void *memory = ::operator new(roundUp(sizeof(Slab)) + slotSize_ * slotsPerSlab, std::nothrow);
    if (memory == nullptr)
      return nullptr;
    auto *slab = static_cast<Slab *>(memory);
    slab->previous = slabs_;
    slabs_ = slab;
    char *first = static_cast<char *>(memory) + roundUp(sizeof(Slab));
    for (std::size_t i = slotsPerSlab; i-- > 0;) {
      free_ = new (first + i * slotSize_) Slot{free_};
    }
  }
  Slot *slot = free_;
  free_ = slot->next;
  return slot;
}

void RecordPool::release(void *record) noexcept {
  if (record == nullptr)
    return;
  if (!pooled) {
    ::operator delete(record);
    return;
  }
  free_ = new (record) Slot{free_};
}
