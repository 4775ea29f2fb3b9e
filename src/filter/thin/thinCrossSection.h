// One cross-section through the filter's kernels: its vertices marked from the cut line, then
// thinned by the distance and the slope tolerance, then fitted under the point limit. The sweep
// runs the same steps with a slope step of its own, so the fit's steps stand here on their own.
#pragma once

#include "RWTIsvDlist.h"
#include "pointLimitFit.h"
#include "pointRecords.h"
#include "thinningRules.h"

#include <cstddef>
#include <iosfwd>

// What a watcher of the kernels learns of one cross-section's points, stage by stage: the reader's
// recorder, for its observer.
class ThinningWatch {
public:
  // The points once their vertices are marked, before the filters remove any.
  virtual void recordPoints(const RWTIsvDlist<ptIn3space> &surface) = 0;
  // The points that the filters left.
  virtual void markSurvivors(const RWTIsvDlist<ptIn3space> &surface) = 0;
  // The points that the fit under the point limit left.
  virtual void markFitSurvivors(const RWTIsvDlist<ptIn3space> &surface) = 0;

protected:
  ~ThinningWatch() = default;
};

// Whether a cross-section of `points` points breaks the point limit `maxPoints` (0: none).
inline bool exceedsLimit(std::size_t points, std::size_t maxPoints) {
  return maxPoints > 0 && points > maxPoints;
}

// Before the tolerances thin `surface`: whether it is to be fitted under `maxPoints` once they
// have, in which case `fit` remembers its profile now. One at or under the limit before
// thinning stays under it, so it costs nothing.
bool startFit(const RWTIsvDlist<ptIn3space> &surface, std::size_t maxPoints, PointLimitFit &fit);

// Marks the vertices of `surface` from `cut` (a last cut point that matches nothing is reported
// on `diagnostics`); then, when `rules` thin, removes points by the distance and then the slope
// tolerance and fits what is left over the point limit under it with `fit`. `watch`, when
// given, learns of the points before and after each stage. Returns false when the fit could not
// meet the limit. An empty surface line is left alone.
bool thinCrossSection(RWTIsvDlist<ptIn3space> &surface, const RWTIsvDlist<ptIn2space> &cut,
                      const ThinningRules &rules, PointLimitFit &fit, std::ostream &diagnostics,
                      ThinningWatch *watch = nullptr);
