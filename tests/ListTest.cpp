// RWTIsvDlist: positional access with removals, checked against a plain vector of ids.
#include "RWTIsvDlist.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Node : RWIsvDlink {
  explicit Node(int i) : id(i) { ++live; }
  Node(const Node &) = delete;
  Node &operator=(const Node &) = delete;
  ~Node() { --live; }
  int id;
  static int live; // nodes constructed and not yet deleted
};
int Node::live = 0;

using List = RWTIsvDlist<Node>;

std::vector<int> idsOf(const List &list) {
  std::vector<int> ids;
  list.forEach([&](const Node &n) { ids.push_back(n.id); });
  return ids;
}

void appendIds(List &list, int from, int to) {
  for (int i = from; i < to; ++i)
    list.append(new Node(i));
}

class ListTest : public ::testing::Test {
protected:
  void SetUp() override { Node::live = 0; }
  void TearDown() override { EXPECT_EQ(Node::live, 0) << "nodes leaked or deleted twice"; }
};

TEST_F(ListTest, AppendEntriesAndAt) {
  List list;
  EXPECT_EQ(list.entries(), 0u);
  EXPECT_TRUE(list.isEmpty());
  appendIds(list, 10, 15);
  EXPECT_EQ(list.entries(), 5u);
  EXPECT_FALSE(list.isEmpty());
  // at leaves the element in the list, in any order of access.
  for (std::size_t i : {4u, 0u, 2u, 3u, 1u, 4u, 4u, 0u})
    EXPECT_EQ(list.at(i)->id, 10 + static_cast<int>(i));
  EXPECT_EQ(list.entries(), 5u);
  EXPECT_EQ(idsOf(list), (std::vector<int>{10, 11, 12, 13, 14}));
  Node *third = list.at(2);
  EXPECT_EQ(list.at(2), third); // the element itself, not a copy
}

TEST_F(ListTest, RemoveAtUnlinksWithoutDeleting) {
  List list;
  appendIds(list, 0, 6);
  Node *removed = list.removeAt(2);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->id, 2);
  EXPECT_EQ(Node::live, 6); // handed over, not deleted
  EXPECT_EQ(list.entries(), 5u);
  EXPECT_EQ(list.at(2)->id, 3); // the successor takes its position
  delete removed;

  delete list.removeAt(4); // the last one
  EXPECT_EQ(idsOf(list), (std::vector<int>{0, 1, 3, 4}));
  delete list.removeAt(0); // the first one
  EXPECT_EQ(idsOf(list), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(list.at(0)->id, 1);
  EXPECT_EQ(list.at(2)->id, 4);

  // An unlinked element can be appended again, to this or another list.
  Node *moved = list.removeAt(1);
  List other;
  other.append(moved);
  list.append(new Node(9));
  EXPECT_EQ(idsOf(list), (std::vector<int>{1, 4, 9}));
  EXPECT_EQ(idsOf(other), (std::vector<int>{3}));
}

TEST_F(ListTest, GetTakesTheFirstUntilEmpty) {
  List list;
  EXPECT_EQ(list.get(), nullptr);
  appendIds(list, 0, 3);
  for (int expected = 0; expected < 3; ++expected) {
    Node *first = list.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, expected);
    EXPECT_EQ(list.entries(), static_cast<std::size_t>(2 - expected));
    delete first;
  }
  EXPECT_EQ(list.get(), nullptr);
  EXPECT_EQ(list.entries(), 0u);
  // The list is usable again after it has been emptied.
  appendIds(list, 7, 9);
  EXPECT_EQ(list.at(1)->id, 8);
}

TEST_F(ListTest, ClearAndDestroyDeletesEverything) {
  List list;
  appendIds(list, 0, 100);
  EXPECT_EQ(list.at(57)->id, 57);
  list.clearAndDestroy();
  EXPECT_EQ(Node::live, 0);
  EXPECT_EQ(list.entries(), 0u);
  EXPECT_EQ(list.get(), nullptr);
  list.clearAndDestroy(); // on an empty list
  appendIds(list, 0, 4);
  EXPECT_EQ(list.at(3)->id, 3);
  EXPECT_EQ(list.at(0)->id, 0);
  list.clearAndDestroy();
  EXPECT_EQ(Node::live, 0);
}

TEST_F(ListTest, DestroyingTheListDeletesWhatItHolds) {
  {
    List list;
    appendIds(list, 0, 10);
    delete list.removeAt(3);
    EXPECT_EQ(Node::live, 9);
  }
  EXPECT_EQ(Node::live, 0);
}

// Random operations against a model. Accesses near the last position are frequent, as in the
// filters, so that every way of reaching a position (from the front, from the back, from the
// remembered position, in either direction) is checked after every kind of change.
void runModel(std::uint64_t seed, std::size_t maxSize, int operations) {
  std::mt19937_64 rng(seed);
  List list;
  std::vector<int> model;
  int nextId = 0;
  std::size_t last = 0;               // the position last used by at or removeAt
  auto uniform = [&](std::size_t n) { // 0 .. n-1
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  auto near = [&](std::size_t n) { // a position within 2 of the last used, kept in range
    std::size_t lo = last >= 2 ? last - 2 : 0;
    std::size_t hi = last + 2 < n ? last + 2 : n - 1;
    if (lo > hi)
      lo = hi;
    return lo + uniform(hi - lo + 1);
  };
  for (int op = 0; op < operations; ++op) {
    std::size_t n = model.size();
    std::size_t kind = uniform(10);
    if (n == 0 || kind == 0 || (kind == 1 && n < maxSize)) {
      list.append(new Node(nextId));
      model.push_back(nextId++);
    } else if (kind <= 3) {
      std::size_t i = kind == 2 ? uniform(n) : near(n);
      ASSERT_EQ(list.at(i)->id, model[i]) << "at(" << i << ") after op " << op;
      last = i;
    } else if (kind <= 6) {
      std::size_t i = kind == 4 ? uniform(n) : kind == 5 ? near(n) : n - 1;
      Node *removed = list.removeAt(i);
      ASSERT_EQ(removed->id, model[i]) << "removeAt(" << i << ") after op " << op;
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
      delete removed;
      last = i;
    } else if (kind == 7) {
      Node *first = list.get();
      ASSERT_NE(first, nullptr);
      ASSERT_EQ(first->id, model.front()) << "get() after op " << op;
      model.erase(model.begin());
      delete first;
      if (last > 0)
        --last;
    } else if (kind == 8) {
      // A walk by index over a stretch, as a filter does.
      std::size_t from = near(n);
      for (std::size_t i = from; i < n && i < from + 5; ++i) {
        ASSERT_EQ(list.at(i)->id, model[i]) << "walk at(" << i << ") after op " << op;
        last = i;
      }
    } else if (n > 1) {
      // A removal just before or after the last position, then a look at its neighbour.
      std::size_t i = near(n);
      Node *removed = list.removeAt(i);
      ASSERT_EQ(removed->id, model[i]);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
      delete removed;
      std::size_t j = i > 0 ? i - 1 : 0;
      ASSERT_EQ(list.at(j)->id, model[j]) << "neighbour at(" << j << ") after op " << op;
      last = j;
    }
    ASSERT_EQ(list.entries(), model.size()) << "after op " << op;
    if (op % 97 == 0) {
      ASSERT_EQ(idsOf(list), model) << "after op " << op;
    }
  }
  ASSERT_EQ(idsOf(list), model);
  list.clearAndDestroy();
  EXPECT_EQ(Node::live, 0);
}

// One batch of model runs: `seeds` seeds from `firstSeed`, each run on a list of at most
// `maxSize` elements.
struct ModelRuns {
  std::uint64_t firstSeed;
  std::uint64_t seeds;
  std::size_t maxSize;
  int operations;
};

TEST_F(ListTest, RandomOperationsMatchModel) {
  // Short lists, emptied and refilled often; long lists, reached far from either end.
  for (const ModelRuns &runs : {ModelRuns{1, 20, 8, 3000}, ModelRuns{100, 5, 300, 20000}}) {
    for (std::uint64_t seed = runs.firstSeed; seed < runs.firstSeed + runs.seeds; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      runModel(seed, runs.maxSize, runs.operations);
      if (HasFatalFailure())
        return;
    }
  }
}

TEST_F(ListTest, WalkByIndexOverAMillionWithRemovals) {
  constexpr int n = 1000000;
  List list;
  appendIds(list, 0, n);
  // Forward: look at the neighbours of i and remove i when its id is a multiple of 3.
  std::size_t i = 0;
  while (i < list.entries()) {
    if (i > 0) {
      ASSERT_LT(list.at(i - 1)->id, list.at(i)->id);
    }
    if (i + 1 < list.entries()) {
      ASSERT_LT(list.at(i)->id, list.at(i + 1)->id);
    }
    if (list.at(i)->id % 3 == 0)
      delete list.removeAt(i);
    else
      ++i;
  }
  // Backward: remove the element after i when its id is a multiple of 5.
  for (std::size_t j = list.entries(); j-- > 1;) {
    Node *next = j < list.entries() ? list.at(j) : nullptr;
    if (next != nullptr && next->id % 5 == 0)
      delete list.removeAt(j);
    (void)list.at(j - 1);
  }
  std::vector<int> expected;
  for (int id = 0; id < n; ++id) {
    if (id % 3 != 0 && id % 5 != 0)
      expected.push_back(id);
  }
  ASSERT_EQ(list.entries(), expected.size());
  ASSERT_EQ(idsOf(list), expected);
  list.clearAndDestroy();
}

} // namespace
