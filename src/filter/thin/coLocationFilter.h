// The co-location filter: thins a surface line by a distance tolerance in three dimensions.
#pragma once

#include "VelDouble.h"
#include "pointRecords.h"

// Removes points closer than `tolerance` to an anchor point: each kept point
// anchors the following ones until one lies at or beyond the tolerance. Vertices are never
// removed, and a vertex removes a close predecessor; the last point goes only in favour of a
// vertex just before it. An empty list stays empty.
void coLocationFilter(RWTIsvDlist<ptIn3space> &surface, VelDouble tolerance);
