// The point records of a cross-section: ptIn2space, a cut-line point (x, y), and ptIn3space, a
// surface point (x, y, z and a vertex flag). Each is built from one point line, keeps that line
// as its text so it can be written back as typed, and is itself a node of the intrusive list
// that owns it.
//
// A point line is split into fields at runs of separators (blank, tab, line feed, comma). A
// surface line holds x, y and z, optionally followed by a tail whose leading integer 1 marks a
// vertex; a cut line holds x and y and anything after them is ignored. The text of a record
// drops such a trailing field: it ends before the line's last comma when that comma follows the
// last coordinate, else right after the last coordinate.
//
// Records view their line; whoever builds one keeps the line alive as long as the record.
#pragma once

#include "RWTIsvDlist.h"
#include "VelDouble.h"

#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>

struct ptIn2space : RWIsvDlink {
  VelDouble x;
  VelDouble y;
  int valid = 0; // 1 when every coordinate was read as a number
  std::string_view text;

  ptIn2space() = default;
  // Reads a cut-line point from a line without its line end.
  explicit ptIn2space(std::string_view line);

  // Records of both kinds come from one pool whose slots fit either, so a record goes back to
  // it whichever pointer deletes it. Each thread has its own pool: a record must be deleted on
  // the thread that created it. Only the non-throwing form of new exists, so a caller must
  // handle a null result.
  static void *operator new(std::size_t size, const std::nothrow_t &) noexcept;
  // A destroying delete, which makes deleting a ptIn3space through a ptIn2space* well defined
  // without a virtual destructor; it runs no destructor, as records need none (see below).
  static void operator delete(ptIn2space *record, std::destroying_delete_t) noexcept;
  // Gives the slot back when a constructor run by new (std::nothrow) throws.
  static void operator delete(void *record, const std::nothrow_t &) noexcept;
};

// Final: a record of a further derived type might not fit the pool's slots.
struct ptIn3space final : ptIn2space {
  VelDouble z;
  int vertex = 0; // 1 when the point is a vertex of the cross-section
  // Where the point's line stood among the cross-section's surface lines, and whether it ended
  // in a carriage return; the point is written back in its place with the same line end.
  std::size_t order = 0;
  bool carriageReturn = false;

  ptIn3space() = default;
  // Reads a surface point from a line without its line end.
  explicit ptIn3space(std::string_view line);
};

// Releasing a record's slot ends its life only because there is no destructor to run.
static_assert(std::is_trivially_destructible_v<ptIn2space> &&
              std::is_trivially_destructible_v<ptIn3space>);

// Straight-line distance in x, y and z.
double pt2ptDist3D(const ptIn3space *a, const ptIn3space *b);
// Distance in plan: x and y only.
double pt2ptDist2D(const ptIn2space *a, const ptIn2space *b);
