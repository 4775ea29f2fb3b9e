// Text tables for a terminal: columns as wide as their widest cell, two blanks apart, text
// aligned left and figures right. Rows are formatted twice, once to measure and once to write,
// so that no table is held as text.
#pragma once

#include "LineWriter.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct AlignedColumn {
  std::string_view header;
  bool text = false; // aligned left; a last column of text gets no trailing blanks
};

// Writes the header line and `rowCount` rows, `formatRow(row, cells)` setting each row's cells
// (one per column, cleared before the call). Widths count UTF-8 characters.
void writeAligned(
    std::span<const AlignedColumn> columns, std::size_t rowCount,
    const std::function<void(std::size_t row, std::vector<std::string> &cells)> &formatRow,
    LineWriter &out);
