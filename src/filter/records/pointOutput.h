// Writing points back: a point is written as the text of the line it was read from, so that a
// thinned surface line keeps the look of the input file.
#pragma once

#include "LineWriter.h"
#include "pointRecords.h"

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string_view>

// A line of a surface line that is neither blank, a comment nor a valid point. It is written
// back unchanged, in its place among the surviving points.
struct UnreadableLine {
  std::size_t lineStart; // where it lies in the stored lines, as ptIn3space::lineStart
  std::size_t size;      // with the carriage return that ended it, if any
};

// Writes the cut point's text, without a line end.
std::ostream &operator<<(std::ostream &os, const ptIn2space &point);

// Writes the surviving points and the unreadable lines in input order, one line each; a point
// keeps the carriage return its line had. `lines` holds the stored lines of both.
void writeSurfaceLine(LineWriter &out, const RWTIsvDlist<ptIn3space> &points,
                      std::span<const UnreadableLine> unreadable, std::string_view lines);
