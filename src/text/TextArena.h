// Storage for the line texts of one cross-section. Texts are copied into large chunks, so that
// keeping a line costs no allocation of its own, and stay where they are until clear(), which
// keeps the chunks for the next cross-section.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class TextArena {
public:
  // A stable copy of `text`; a null data pointer when memory ran out.
  std::string_view store(std::string_view text);
  // Forgets every stored text. Chunks of the usual size are kept for reuse; a chunk made for
  // one very long text is released.
  void clear();

private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::vector<std::unique_ptr<char[]>> oversized_;
  std::size_t current_ = 0; // chunk being filled
  std::size_t used_ = 0;    // bytes used in it
};
