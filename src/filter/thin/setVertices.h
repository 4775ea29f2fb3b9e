// Vertex marking: the surface points that coincide in plan with the cut line's points become
// vertices, which the thinning filters never remove.
#pragma once

#include "pointRecords.h"

#include <iosfwd>

// Clears every vertex mark, then marks, for each cut point in order, a matching surface point.
// A surface point matches when x and y each differ from the cut point's by at most one unit of
// the fewest decimals seen so far in that search. Every cut point but the last is searched
// forward from just after the previous match; the last is searched backward from the end of the
// line, and reported on `diagnostics` when it matches nothing. Returns how many cut points there
// were.
int setVertices(RWTIsvDlist<ptIn3space> &surface, const RWTIsvDlist<ptIn2space> &cut,
                std::ostream &diagnostics);
