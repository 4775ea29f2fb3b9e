// Point and surface-line writers.
#include "pointOutput.h"

#include <ostream>

std::ostream &operator<<(std::ostream &os, const ptIn2space &point) {
  return os << point.text;
}

void writeSurfaceLine(LineWriter &out, const RWTIsvDlist<ptIn3space> &points,
                      std::span<const UnreadableLine> unreadable) {
  auto next = unreadable.begin();
  points.forEach([&](const ptIn3space &point) {
    for (; next != unreadable.end() && next->order < point.order; ++next)
      out.writeLine(next->text);
    out.write(point.text);
    out.write(point.carriageReturn ? "\r\n" : "\n");
  });
  for (; next != unreadable.end(); ++next)
    out.writeLine(next->text);
}
