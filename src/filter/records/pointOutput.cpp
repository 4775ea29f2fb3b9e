// Point and surface-line writers.
#include "pointOutput.h"

#include <ostream>

std::ostream &operator<<(std::ostream &os, const ptIn2space &point) {
  return os << point.text;
}

namespace {
// The point's text and its line end. Where the stored lines still hold that line end right after
// the text (the text is the whole line, read in place), both are one piece.
void writePoint(LineWriter &out, const ptIn3space &point, std::string_view lines) {
  std::string_view lineEnd = point.carriageReturn == 1 ? "\r\n" : "\n";
  std::size_t newline = std::size_t{point.lineStart} + point.textSize + lineEnd.size() - 1;
  if (newline < lines.size() && lines[newline] == '\n' &&
      (point.carriageReturn == 0 || lines[newline - 1] == '\r')) {
    out.write(lines.substr(point.lineStart, point.textSize + lineEnd.size()));
    return;
  }
  out.write(point.textIn(lines));
  out.write(lineEnd);
}
} // namespace

void writeSurfaceLine(LineWriter &out, const RWTIsvDlist<ptIn3space> &points,
                      std::span<const UnreadableLine> unreadable, std::string_view lines) {
  auto next = unreadable.begin();
  for (const ptIn3space &point : points.elements()) {
    for (; next != unreadable.end() && next->lineStart < point.lineStart; ++next)
      out.writeLine(lines.substr(next->lineStart, next->size));
    writePoint(out, point, lines);
  }
  for (; next != unreadable.end(); ++next)
    out.writeLine(lines.substr(next->lineStart, next->size));
}
