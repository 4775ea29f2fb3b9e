// Linking, unlinking and positional access with a cursor.
#include "RWTIsvDlist.h"

RWIsvDlistBase::RWIsvDlistBase() {
  // An empty list is the sentinel linked to itself, so appendLink and unlink never need an empty
  // case.
  sentinel_.prev_ = sentinel_.next_ = &sentinel_;
}

void RWIsvDlistBase::appendLink(RWIsvDlink *link) {
  // The new link goes between the old last link and the sentinel.
  link->prev_ = sentinel_.prev_;
  link->next_ = &sentinel_;
  sentinel_.prev_->next_ = link;
  sentinel_.prev_ = link;
  ++count_;
}

RWIsvDlink *RWIsvDlistBase::seek(std::size_t i) const {
  // Start from whichever known position is nearest: the first, the last or the cursor.
  RWIsvDlink *link = sentinel_.next_;
  std::size_t at = 0;
  // i must be below count_. With 10 links, i = 8 and the cursor at 6: the front is 8 away and the
  // back 1, so the walk starts at the last link. The cursor is 2 away and is not nearer.
  std::size_t distance = i;
  if (count_ - 1 - i < distance) {
    link = sentinel_.prev_;
    at = count_ - 1;
    distance = count_ - 1 - i;
  }
  if (cursor_ != nullptr) {
    std::size_t fromCursor = i > cursorIndex_ ? i - cursorIndex_ : cursorIndex_ - i;
    if (fromCursor < distance) {
      link = cursor_;
      at = cursorIndex_;
    }
  }
  for (; at < i; ++at)
    link = link->next_;
  for (; at > i; --at)
    link = link->prev_;
  // The cursor moves to i, so a following seek near i walks only a few links.
  cursor_ = link;
  cursorIndex_ = i;
  return link;
}

void RWIsvDlistBase::unlink(RWIsvDlink *link) {
  link->prev_->next_ = link->next_;
  link->next_->prev_ = link->prev_;
  link->prev_ = link->next_ = nullptr;
  --count_;
}

RWIsvDlink *RWIsvDlistBase::removeLinkAt(std::size_t i) {
  RWIsvDlink *link = linkAt(i);
  RWIsvDlink *successor = link->next_;
  unlink(link);
  // The successor now holds position i.
  cursor_ = successor == &sentinel_ ? nullptr : successor;
  return link;
}

RWIsvDlink *RWIsvDlistBase::getLink() {
  if (count_ == 0)
    return nullptr;
  RWIsvDlink *link = sentinel_.next_;
  if (cursor_ == link)
    cursor_ = nullptr;
  else if (cursor_ != nullptr)
    --cursorIndex_;
  unlink(link);
  return link;
}

void RWIsvDlistBase::reset() {
  // The links are not unlinked one by one, so their prev_ and next_ keep their old values.
  sentinel_.prev_ = sentinel_.next_ = &sentinel_;
  count_ = 0;
  cursor_ = nullptr;
}
