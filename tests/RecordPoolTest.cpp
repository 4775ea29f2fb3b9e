// RecordPool: slots handed out, written over, released and handed out again; and the point
// records, whose two kinds share one pool.
#include "RecordPool.h"
#include "pointRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {
// Five words, each written with the record's index: every byte of a record is written, and a
// record overlapping another shows as a word holding the other's index.
constexpr std::size_t wordsPerRecord = 5;
constexpr std::size_t recordSize = wordsPerRecord * sizeof(std::size_t);

std::uintptr_t addressOf(const void *p) {
  return reinterpret_cast<std::uintptr_t>(p);
}

void fill(void *record, std::size_t index) {
  for (std::size_t word = 0; word < wordsPerRecord; ++word)
    std::memcpy(static_cast<char *>(record) + word * sizeof index, &index, sizeof index);
}

bool holds(const void *record, std::size_t index) {
  for (std::size_t word = 0; word < wordsPerRecord; ++word) {
    std::size_t stored = 0;
    std::memcpy(&stored, static_cast<const char *>(record) + word * sizeof stored, sizeof stored);
    if (stored != index)
      return false;
  }
  return true;
}

// Counts the calls of the failure hook and fails the one numbered failAt.
int hookCalls = 0;
int failAt = 0;
bool failChosenCall() {
  return ++hookCalls == failAt;
}

class RecordPoolTest : public ::testing::Test {
protected:
  void TearDown() override { recordAllocationFailureHook = nullptr; }

  // n records, in the order they were handed out.
  std::vector<void *> take(std::size_t n) {
    std::vector<void *> records;
    for (std::size_t i = 0; i < n; ++i)
      records.push_back(pool_.allocate());
    EXPECT_EQ(std::count(records.begin(), records.end(), nullptr), 0);
    return records;
  }
  void releaseAll(const std::vector<void *> &records) {
    for (void *record : records)
      pool_.release(record);
  }

  RecordPool pool_{recordSize};
};
} // namespace

TEST_F(RecordPoolTest, SlotsOfSeveralSlabsAreAlignedDisjointAndKeepWhatIsWritten) {
  const std::size_t n = 2 * RecordPool::slotsPerSlab + 3; // three slabs
  std::vector<void *> records;
  // Each record is written as soon as it is handed out, so later allocations, and the slabs
  // they start, must leave it alone.
  for (std::size_t i = 0; i < n; ++i) {
    records.push_back(pool_.allocate());
    ASSERT_NE(records.back(), nullptr) << "record " << i;
    fill(records.back(), i);
  }

  std::vector<std::uintptr_t> sorted(n);
  std::transform(records.begin(), records.end(), sorted.begin(), addressOf);
  std::sort(sorted.begin(), sorted.end());
  std::size_t misaligned = 0;
  std::size_t overlapping = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (sorted[k] % RecordPool::slotAlignment != 0)
      ++misaligned;
    if (k > 0 && sorted[k] - sorted[k - 1] < recordSize)
      ++overlapping;
  }
  EXPECT_EQ(misaligned, 0U);
  EXPECT_EQ(overlapping, 0U);

  std::size_t disturbed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!holds(records[i], i))
      ++disturbed;
  }
  EXPECT_EQ(disturbed, 0U);
  releaseAll(records);
}

TEST_F(RecordPoolTest, ReleasedSlotsAreTakenAgainLastReleasedFirst) {
  if (!RecordPool::pools())
    GTEST_SKIP() << "records go to the general allocator";
  const std::vector<void *> r = take(4);
  // A fresh pool hands out the slots of its first slab one after the other; a slot is the
  // record's size rounded up to the alignment.
  const std::uintptr_t stride = addressOf(r[1]) - addressOf(r[0]);
  EXPECT_EQ(addressOf(r[2]) - addressOf(r[1]), stride);
  EXPECT_EQ(addressOf(r[3]) - addressOf(r[2]), stride);
  EXPECT_EQ(stride % RecordPool::slotAlignment, 0U);
  EXPECT_GE(stride, recordSize);
  EXPECT_LT(stride, recordSize + RecordPool::slotAlignment);

  pool_.release(r[1]);
  pool_.release(r[3]);
  pool_.release(r[2]);
  pool_.release(nullptr); // no record: r[0] is still alive, so the pool must not start over
  EXPECT_EQ(pool_.allocate(), r[2]);
  EXPECT_EQ(pool_.allocate(), r[3]);
  EXPECT_EQ(pool_.allocate(), r[1]);
  // The free list is empty again: the next slot after r[3].
  void *fresh = pool_.allocate();
  EXPECT_EQ(addressOf(fresh), addressOf(r[3]) + stride);
  releaseAll(r);
  pool_.release(fresh);
}

TEST_F(RecordPoolTest, AfterEveryRecordIsReleasedSlotsComeAgainInAddressOrder) {
  if (!RecordPool::pools())
    GTEST_SKIP() << "records go to the general allocator, in no particular order";
  const std::size_t n = RecordPool::slotsPerSlab + 5; // two slabs
  const std::vector<void *> first = take(n);
  // Within each slab, every record follows the one before.
  const std::uintptr_t stride = addressOf(first[1]) - addressOf(first[0]);
  std::size_t outOfOrder = 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (k != RecordPool::slotsPerSlab && addressOf(first[k]) - addressOf(first[k - 1]) != stride)
      ++outOfOrder;
  }
  EXPECT_EQ(outOfOrder, 0U);

  // Even ones first, then odd ones from the end: until the last release the free list holds
  // slots of both slabs out of order, and the pool must drop it.
  for (std::size_t i = 0; i < n; i += 2)
    pool_.release(first[i]);
  for (std::size_t k = n / 2; k > 0; --k)
    pool_.release(first[2 * k - 1]);
  const std::vector<void *> second = take(n);
  EXPECT_EQ(second, first);
  releaseAll(second);
}

TEST_F(RecordPoolTest, FailureHookFailsOnlyTheChosenCall) {
  recordAllocationFailureHook = &failChosenCall;
  for (int chosen : {1, 2, 4}) {
    SCOPED_TRACE("failing call " + std::to_string(chosen));
    hookCalls = 0;
    failAt = chosen;
    RecordPool pool(recordSize);
    std::vector<void *> records;
    for (int call = 1; call <= 4; ++call) {
      void *record = pool.allocate();
      EXPECT_EQ(record == nullptr, call == chosen) << "call " << call;
      if (record != nullptr)
        records.push_back(record);
    }
    EXPECT_EQ(hookCalls, 4);
    // The failed call took no slot: the three records are consecutive slots.
    if (RecordPool::pools() && records.size() == 3) {
      EXPECT_EQ(addressOf(records[2]) - addressOf(records[1]),
                addressOf(records[1]) - addressOf(records[0]));
    }
    for (void *record : records)
      pool.release(record);
  }
}

TEST(PointRecordStorage, BothKindsShareOnePoolWhicheverPointerDeletesThem) {
  auto *surface = new (std::nothrow) ptIn3space("1, 2, 3");
  ASSERT_NE(surface, nullptr);
  ptIn2space *asCut = surface;
  // The destroying delete gets the ptIn2space part; it must be the record's own address.
  ASSERT_EQ(static_cast<void *>(asCut), static_cast<void *>(surface));
  const std::uintptr_t firstSlot = addressOf(surface);
  delete asCut;

  auto *nextSurface = new (std::nothrow) ptIn3space("4, 5, 6");
  ASSERT_NE(nextSurface, nullptr);
  const std::uintptr_t secondSlot = addressOf(nextSurface);
  delete nextSurface;
  auto *cut = new (std::nothrow) ptIn2space("7, 8");
  ASSERT_NE(cut, nullptr);
  const std::uintptr_t thirdSlot = addressOf(cut);
  delete cut;

  // The surface record deleted as a cut point went back to where surface records come from,
  // and cut points come from there too.
  if (RecordPool::pools()) {
    EXPECT_EQ(secondSlot, firstSlot);
    EXPECT_EQ(thirdSlot, secondSlot);
  }
}
