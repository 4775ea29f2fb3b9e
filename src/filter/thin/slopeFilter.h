// The slope filter: thins a surface line where the ground slope hardly changes.
#pragma once

#include "VelDouble.h"
#include "pointRecords.h"

// Removes each interior point at which the slope leaving it (rise over plan
// run) differs from the slope reaching it from the last kept point by less than `tolerance`.
// The first and last points and vertices stay. An empty list stays empty.
void slopeFilter(RWTIsvDlist<ptIn3space> &surface, VelDouble tolerance);
