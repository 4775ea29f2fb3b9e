// Writing the report's rows as CSV, one row at a time.
#include "csvTable.h"

#include "reportColumns.h"

#include <string>
#include <string_view>

namespace {
// A field holding a comma, a quote or a line end is quoted, its quotes doubled.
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

void writeCsv(std::span<const SectionRow> rows, LineWriter &out) {
  std::string line;
  for (const ReportColumn &column : reportColumns()) {
    if (!line.empty())
      line += ',';
    appendField(line, column.header);
  }
  line += "\r\n";
  out.write(line);
  std::string cell;
  for (const SectionRow &row : rows) {
    line.clear();
    bool first = true;
    for (const ReportColumn &column : reportColumns()) {
      if (!first)
        line += ',';
      first = false;
      cell.clear();
      column.append(cell, row, CellStyle::csv);
      appendField(line, cell);
    }
    line += "\r\n";
    out.write(line);
  }
}
