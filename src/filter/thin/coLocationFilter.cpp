// Anchor-based thinning by 3-D distance, sparing vertices. The surface line is walked once:
// points before `kept` are the thinned line so far, whose last one is the anchor, and points
// from `next` on are still to be seen.
#include "coLocationFilter.h"

void coLocationFilter(RWTIsvDlist<ptIn3space> &surface, VelDouble tolerance) {
  const double limit = static_cast<double>(tolerance);
  // Strict: a point exactly at the tolerance is not close.
  auto close = [limit](const ptIn3space &a, const ptIn3space &b) {
    return pt2ptDist3D(a, b) < limit;
  };
  std::span<ptIn3space> points = surface.elements();
  const std::size_t n = points.size();
  if (n == 0)
    return;
  std::size_t kept = 1;
  for (std::size_t next = 1; next < n; ++next) {
    // Look back: a vertex anchor takes the place of a close predecessor that is not one. The
    // anchor stays while it absorbs successors, so this may remove several in turn.
    ptIn3space &anchor = points[kept - 1];
    if (kept > 1 && anchor.vertex == 1) {
      const ptIn3space &before = points[kept - 2];
      if (close(before, anchor) && before.vertex != 1) {
        points[kept - 2] = anchor;
        --kept;
      }
    }
    // Look ahead: the anchor absorbs a close successor, unless it is a vertex or the last
    // point; otherwise the successor becomes the anchor.
    const ptIn3space &successor = points[next];
    if (!(close(points[kept - 1], successor) && successor.vertex != 1 && next != n - 1))
      points[kept++] = successor;
  }

  // The end of the line: a vertex last point takes the place of one close predecessor; a last
  // point that is not a vertex gives way to a close vertex before it.
  if (kept > 1 && points[kept - 1].vertex == 1) {
    const ptIn3space &before = points[kept - 2];
    if (close(points[kept - 1], before) && before.vertex != 1) {
      points[kept - 2] = points[kept - 1];
      --kept;
    }
  }
  if (kept > 1 && points[kept - 2].vertex == 1 && points[kept - 1].vertex != 1 &&
      close(points[kept - 2], points[kept - 1]))
    --kept;
  surface.truncate(kept);
}
