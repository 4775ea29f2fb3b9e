// Chunked text storage.
#include "TextArena.h"

#include <new>

namespace {
constexpr std::size_t chunkSize = std::size_t{256} << 10;

std::unique_ptr<char[]> allocate(std::size_t size) {
  return std::unique_ptr<char[]>(new (std::nothrow) char[size]);
}
} // namespace

std::string_view TextArena::store(std::string_view text) {
  // A text over a quarter chunk (64 KiB) gets a block of its own, so it cannot leave most of a
  // chunk unused.
  if (text.size() > chunkSize / 4) {
    auto data = allocate(text.size());
    if (!data)
      return {};
    text.copy(data.get(), text.size());
    char *at = data.get();
    oversized_.push_back(std::move(data));
    return {at, text.size()};
  }
  // A text that does not fit moves to the next chunk and the tail is left unused: with 262000 of
  // 262144 bytes used, a 200-byte text starts a new chunk.
  if (current_ < chunks_.size() && chunkSize - used_ < text.size()) {
    ++current_;
    used_ = 0;
  }
  // A chunk is allocated only past all kept ones; after clear() the earlier chunks are refilled
  // first.
  if (current_ == chunks_.size()) {
    auto data = allocate(chunkSize);
    if (!data)
      return {};
    chunks_.push_back(std::move(data));
  }
  char *at = chunks_[current_].get() + used_;
  text.copy(at, text.size());
  used_ += text.size();
  return {at, text.size()};
}

void TextArena::clear() {
  oversized_.clear();
  current_ = 0;
  used_ = 0;
}
