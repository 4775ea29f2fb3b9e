// The point records of a cross-section: ptIn2space, a cut-line point (x, y), and ptIn3space, a
// surface point (x, y, z and a vertex flag). Each is built from one point line and knows which
// part of that line is its text, so that it can be written back as typed.
//
// A point line is split into fields at runs of separators (blank, tab, line feed, comma). A
// surface line holds x, y and z, optionally followed by a tail whose leading integer 1 marks a
// vertex; a cut line holds x and y and anything after them is ignored. The text of a record
// drops such a trailing field: it ends before the line's last comma when that comma follows the
// last coordinate, else right after the last coordinate. Either way it is the start of the line.
#pragma once

#include "RWTIsvDlist.h"
#include "VelDouble.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct ptIn2space {
  VelDouble x;
  VelDouble y;
  int valid = 0; // 1 when every coordinate was read as a number
  std::string_view text;

  ptIn2space() = default;
  // Reads a cut-line point from a line without its line end; the record views the line.
  explicit ptIn2space(std::string_view line);
};

// A surface point. A cross-section may hold millions, so the record is small: the coordinates
// as plain doubles, the decimals of x and y (which vertex matching needs), and where its text
// lies in the cross-section's stored lines instead of a view of it. Those lines are stored in
// input order, so `lineStart` also orders the points.
struct ptIn3space {
  // Decimal counts are kept up to this; from 324 decimals on a unit of the last one is 0, so
  // every larger count matches alike.
  static constexpr int maxDecimals = INT16_MAX;
  // The most text, and the furthest start among the stored lines, that the 32-bit fields count.
  static constexpr std::size_t maxTextSize = UINT32_MAX;

  double x = VelDouble::undefinedValue;
  double y = VelDouble::undefinedValue;
  double z = VelDouble::undefinedValue;
  std::uint32_t lineStart = 0; // where the point's line starts in the stored lines
  std::uint32_t textSize = 0;  // the length of its text, from the start of its line
  std::int16_t xDecimals = -2; // as VelDouble::precision(), at most maxDecimals
  std::int16_t yDecimals = -2;
  std::uint8_t vertex = 0; // 1 when the point is a vertex of the cross-section
  std::uint8_t valid = 0;  // 1 when every coordinate was read as a number
  // Whether the point's line ended in a carriage return, which it is written back with.
  std::uint8_t carriageReturn = 0;

  ptIn3space() = default;
  // Reads a surface point from a line without its line end, as the first stored line. The line
  // holds at most maxTextSize bytes.
  explicit ptIn3space(std::string_view line);

  // The point's text, from the stored lines that `lineStart` counts in.
  std::string_view textIn(std::string_view lines) const {
    return lines.substr(lineStart, textSize);
  }
  // Published for the library's callers; the programs do not use them.
  VelDouble xValue() const { return {x, xDecimals}; }
  VelDouble yValue() const { return {y, yDecimals}; }
};

static_assert(sizeof(ptIn3space) <= 40, "a surface record must stay small");

// The commonest surface line, read where it lies among the lines that follow it: blanks, x, y
// and z as plain decimals (at most 19 digits, all of them exact as mantissa and power of ten),
// separated by blanks, tabs and commas, and the line end right after z. Sets the point as
// ptIn3space(line) would, with its carriage return, and returns the line's length with that
// carriage return but without the newline; returns 0, for any other line, a line without a
// newline or one longer than ptIn3space::maxTextSize, leaving the point to be read line by line.
std::size_t readPlainPointLine(std::string_view text, ptIn3space &point);

// Straight-line distance in x, y and z.
double pt2ptDist3D(const ptIn3space &a, const ptIn3space &b);
// Distance in plan: x and y only.
double pt2ptDist2D(const ptIn3space &a, const ptIn3space &b);
