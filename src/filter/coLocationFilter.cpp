// Anchor-based thinning by 3-D distance, sparing vertices.
#include "coLocationFilter.h"

void coLocationFilter(RWTIsvDlist<ptIn3space> &surface, VelDouble tolerance) {
  // Strict: a point exactly at the tolerance is not close.
  auto close = [&](const ptIn3space *a, const ptIn3space *b) {
    return pt2ptDist3D(a, b) < static_cast<double>(tolerance);
  };
  auto removeAt = [&](std::size_t i) { delete surface.removeAt(i); };

  std::size_t i = 0;
  while (i + 1 < surface.entries()) {
    // Look back: a vertex takes the place of a close predecessor that is not one.
    if (i != 0 && surface.at(i)->vertex == 1) {
      const ptIn3space *before = surface.at(i - 1);
      if (close(before, surface.at(i)) && before->vertex != 1) {
        removeAt(i - 1);
        --i;
      }
    }
    // Look ahead: the anchor i absorbs a close successor, unless it is a vertex or the last
    // point; then the anchor stays for the next successor.
    std::size_t j = i + 1;
    const ptIn3space *next = surface.at(j);
    if (close(surface.at(i), next) && next->vertex != 1 && j != surface.entries() - 1)
      removeAt(j);
    else
      ++i;
  }

  // The end of the line: a vertex last point takes the place of one close predecessor; a last
  // point that is not a vertex gives way to a close vertex before it.
  std::size_t last = surface.entries() - 1;
  if (last != 0 && surface.at(last)->vertex == 1) {
    const ptIn3space *before = surface.at(last - 1);
    if (close(surface.at(last), before) && before->vertex != 1)
      removeAt(last - 1);
  }
  last = surface.entries() - 1;
  if (last != 0 && surface.at(last - 1)->vertex == 1 && surface.at(last)->vertex != 1 &&
      close(surface.at(last - 1), surface.at(last)))
    removeAt(last);
}
