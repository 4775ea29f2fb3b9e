// Writing tables as CSV, one row at a time.
#include "csvTable.h"

#include "reportColumns.h"

#include <vector>

namespace {
// A field is quoted only when it holds a comma, a quote, a CR or an LF. For example, a"b,c is
// written "a""b,c".
void appendField(std::string &line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"')
      line += '"';
    line += c;
  }
  line += '"';
}
} // namespace

void writeCsvTable(
    std::span<const std::string_view> headers, std::size_t rowCount,
    const std::function<void(std::size_t row, std::size_t column, std::string &text)> &field,
    LineWriter &out) {
  std::string line;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    if (c > 0)
      line += ',';
    appendField(line, headers[c]);
  }
  // Every row ends in CRLF, the header row included.
  line += "\r\n";
  out.write(line);
  // `line` and `text` are reused from row to row, so their buffers are allocated once rather than
  // per row.
  std::string text;
  for (std::size_t row = 0; row < rowCount; ++row) {
    line.clear();
    for (std::size_t c = 0; c < headers.size(); ++c) {
      if (c > 0)
        line += ',';
      text.clear();
      field(row, c, text);
      appendField(line, text);
    }
    line += "\r\n";
    out.write(line);
  }
}

// This follows the same path as writeSweepCsv, but takes its headers and cells from
// reportColumns(), one row per SectionRow.
void writeCsv(std::span<const SectionRow> rows, LineWriter &out) {
  std::span<const ReportColumn> columns = reportColumns();
  std::vector<std::string_view> headers;
  for (const ReportColumn &column : columns)
    headers.push_back(column.header);
  writeCsvTable(
      headers, rows.size(),
      [&](std::size_t row, std::size_t column, std::string &text) {
        columns[column].append(text, rows[row], CellStyle::csv);
      },
      out);
}
