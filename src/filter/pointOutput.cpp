// Point and surface-line writers.
#include "pointOutput.h"

#include <ostream>

std::ostream &operator<<(std::ostream &os, const ptIn2space &point) {
  return os << point.text;
}

void writeSurfaceLine(LineWriter &out, const RWTIsvDlist<ptIn3space> &points,
                      std::span<const KeptLine> kept) {
  auto nextKept = kept.begin();
  points.forEach([&](const ptIn3space &point) {
    for (; nextKept != kept.end() && nextKept->order < point.order; ++nextKept)
      out.writeLine(nextKept->text);
    out.write(point.text);
    out.write(point.carriageReturn ? "\r\n" : "\n");
  });
  for (; nextKept != kept.end(); ++nextKept)
    out.writeLine(nextKept->text);
}
