// Point and surface-line writers.
#include "pointOutput.h"

#include <ostream>

std::ostream &operator<<(std::ostream &os, const ptIn2space &point) {
  return os << point.text;
}

// Merges points and unreadable lines by lineStart, which assumes both are already in ascending
// lineStart order.
void writeSurfaceLine(LineWriter &out, const RWTIsvDlist<ptIn3space> &points,
                      std::span<const UnreadableLine> unreadable, std::string_view lines) {
  auto next = unreadable.begin();
  for (const ptIn3space &point : points.elements()) {
    // Flushes the unreadable lines that came before this point, so each keeps its input position.
    for (; next != unreadable.end() && next->lineStart < point.lineStart; ++next)
      out.writeLine(lines.substr(next->lineStart, next->size));
    out.write(point.textIn(lines));
    // Restores the point's own line end, since its text has none.
    out.write(point.carriageReturn == 1 ? "\r\n" : "\n");
  }
  // Writes the unreadable lines after the last point, or all of them when no point survived.
  for (; next != unreadable.end(); ++next)
    out.writeLine(lines.substr(next->lineStart, next->size));
}
