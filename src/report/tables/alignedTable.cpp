// Measuring and writing aligned text columns.
#include "alignedTable.h"

#include "reportFormat.h"

#include <algorithm>

namespace {
// `pad` is the width left after the text, clamped at zero, and the blanks go out in chunks of up
// to 32. For example, width 10 and text width 3 give 7 blanks: after the text when `left` is set,
// before it otherwise.
void writePadded(LineWriter &out, std::string_view text, std::size_t width, bool left) {
  static constexpr std::string_view blanks = "                                ";
  std::size_t pad = width - std::min(width, displayWidth(text));
  if (left)
    out.write(text);
  while (pad > 0) {
    std::size_t step = std::min(pad, blanks.size());
    out.write(blanks.substr(0, step));
    pad -= step;
  }
  if (!left)
    out.write(text);
}

template <typename Cell>
void writeLine(LineWriter &out, std::span<const AlignedColumn> columns,
               const std::vector<std::size_t> &widths, Cell cell) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0)
      out.write("  ");
    bool last = c + 1 == columns.size();
    // A last text column is written unpadded, so no line ends in blanks.
    if (last && columns[c].text)
      out.write(cell(c));
    else
      writePadded(out, cell(c), widths[c], columns[c].text);
  }
  out.write("\n");
}
} // namespace

void writeAligned(
    std::span<const AlignedColumn> columns, std::size_t rowCount,
    const std::function<void(std::size_t row, std::vector<std::string> &cells)> &formatRow,
    LineWriter &out) {
  // Each width starts from its header's size, so a column is never narrower than its header.
  std::vector<std::size_t> widths;
  for (const AlignedColumn &column : columns)
    widths.push_back(column.header.size());
  std::vector<std::string> cells(columns.size());
  auto format = [&](std::size_t row) {
    for (std::string &cell : cells)
      cell.clear();
    formatRow(row, cells);
  };
  // This first pass formats every row only to measure it; nothing is written yet.
  for (std::size_t row = 0; row < rowCount; ++row) {
    format(row);
    for (std::size_t c = 0; c < columns.size(); ++c)
      widths[c] = std::max(widths[c], displayWidth(cells[c]));
  }
  writeLine(out, columns, widths, [&](std::size_t c) { return columns[c].header; });
  // This second pass formats each row again and writes it, so `formatRow` must give the same cells
  // on both passes.
  for (std::size_t row = 0; row < rowCount; ++row) {
    format(row);
    writeLine(out, columns, widths, [&](std::size_t c) { return std::string_view(cells[c]); });
  }
}
