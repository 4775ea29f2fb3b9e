// The filter's sequence of kernels on one cross-section.
#include "thinCrossSection.h"

#include "coLocationFilter.h"
#include "setVertices.h"
#include "slopeFilter.h"

// Takes one cross-section through the kernels. Cut-line vertices are marked before the distance
// and slope filters, so those filters keep them. The fit under the point limit runs last, and only
// for a line over the limit both before and after thinning.
bool startFit(const RWTIsvDlist<ptIn3space> &surface, std::size_t maxPoints, PointLimitFit &fit) {
  bool fitting = exceedsLimit(surface.entries(), maxPoints);
  if (fitting)
    fit.rememberProfile(surface);
  return fitting;
}

bool thinCrossSection(RWTIsvDlist<ptIn3space> &surface, const RWTIsvDlist<ptIn2space> &cut,
                      const ThinningRules &rules, PointLimitFit &fit, std::ostream &diagnostics,
                      CrossSectionRecorder *recorder) {
  // An empty line counts as a success, and the recorder is told nothing of it.
  if (surface.isEmpty())
    return true;
  if (!cut.isEmpty())
    setVertices(surface, cut, diagnostics);
  if (recorder != nullptr)
    recorder->recordPoints(surface);
  if (!rules.thin)
    return true;
  bool fitting = startFit(surface, rules.maxPoints, fit);
  coLocationFilter(surface, rules.distance);
  slopeFilter(surface, rules.slope);
  if (recorder != nullptr)
    recorder->markSurvivors(surface);
  if (!fitting || !exceedsLimit(surface.entries(), rules.maxPoints))
    return true;
  bool fitted = fit.fit(surface, rules.maxPoints);
  if (recorder != nullptr)
    recorder->markFitSurvivors(surface);
  return fitted;
}
