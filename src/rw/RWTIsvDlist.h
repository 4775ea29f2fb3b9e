// An intrusive doubly-linked list: the elements carry the links (RWIsvDlink) and the list owns
// them, so clearAndDestroy and the list's destructor delete whatever it still holds. Elements
// are addressed by position; a remembered cursor makes access next to the last position used
// constant time, so walking the list by index, with removals, stays linear.
#pragma once

#include <cstddef>

class RWIsvDlink {
public:
  RWIsvDlink() = default;
  // A copy of an element is not in any list.
  RWIsvDlink(const RWIsvDlink &) {}
  RWIsvDlink &operator=(const RWIsvDlink &) { return *this; } // NOLINT: links never copy

private:
  friend class RWIsvDlistBase;
  RWIsvDlink *prev_ = nullptr;
  RWIsvDlink *next_ = nullptr;
};

// The untyped part of the list; positions count from 0 and callers keep them in range.
class RWIsvDlistBase {
public:
  RWIsvDlistBase();
  RWIsvDlistBase(const RWIsvDlistBase &) = delete;
  RWIsvDlistBase &operator=(const RWIsvDlistBase &) = delete;

  std::size_t entries() const { return count_; }
  bool isEmpty() const { return count_ == 0; }

protected:
  ~RWIsvDlistBase() = default;

  void appendLink(RWIsvDlink *link);
  RWIsvDlink *linkAt(std::size_t i) const {
    // The filters step one position at a time; those steps need no search.
    if (cursor_ != nullptr) {
      if (i == cursorIndex_)
        return cursor_;
      if (i == cursorIndex_ + 1) {
        cursorIndex_ = i;
        return cursor_ = cursor_->next_;
      }
      if (i + 1 == cursorIndex_) {
        cursorIndex_ = i;
        return cursor_ = cursor_->prev_;
      }
    }
    return seek(i);
  }
  RWIsvDlink *seek(std::size_t i) const;
  RWIsvDlink *removeLinkAt(std::size_t i);
  RWIsvDlink *getLink();
  void reset();
  RWIsvDlink *firstLink() const { return count_ == 0 ? nullptr : sentinel_.next_; }
  static RWIsvDlink *nextLink(const RWIsvDlink *link) { return link->next_; }

private:
  void unlink(RWIsvDlink *link);

  RWIsvDlink sentinel_;
  std::size_t count_ = 0;
  // The element last reached by position; null when unknown.
  mutable RWIsvDlink *cursor_ = nullptr;
  mutable std::size_t cursorIndex_ = 0;
};

template <class T> class RWTIsvDlist : public RWIsvDlistBase {
public:
  RWTIsvDlist() = default;
  ~RWTIsvDlist() { clearAndDestroy(); }

  void append(T *element) { appendLink(element); }
  T *at(std::size_t i) const { return static_cast<T *>(linkAt(i)); }
  // Unlinks the element at i and hands it to the caller, who deletes it.
  T *removeAt(std::size_t i) { return static_cast<T *>(removeLinkAt(i)); }
  // Unlinks and hands over the first element; null when the list is empty.
  T *get() { return static_cast<T *>(getLink()); }

  void clearAndDestroy() {
    while (T *element = get())
      delete element;
    reset();
  }

  // Calls f on every element in order; f must not link or unlink elements.
  template <class F> void forEach(F &&f) {
    std::size_t n = entries();
    for (RWIsvDlink *link = firstLink(); n > 0; link = nextLink(link), --n)
      f(*static_cast<T *>(link));
  }
  template <class F> void forEach(F &&f) const {
    std::size_t n = entries();
    for (RWIsvDlink *link = firstLink(); n > 0; link = nextLink(link), --n)
      f(*static_cast<const T *>(link));
  }
};
