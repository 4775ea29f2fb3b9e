// The filter's sequence of kernels on one cross-section.
#include "thinCrossSection.h"

#include "coLocationFilter.h"
#include "setVertices.h"
#include "slopeFilter.h"

// Runs one cross-section through the kernels in a fixed order. Vertices are marked from the cut
// line first, so that both filters spare them. The distance and then the slope filter thin the
// line, and the point-limit fit runs last, only if the line is still needed to fit. The watcher,
// when given, sees each stage.
bool startFit(const RWTIsvDlist<ptIn3space> &surface, std::size_t maxPoints, PointLimitFit &fit) {
  bool fitting = exceedsLimit(surface.entries(), maxPoints);
  if (fitting)
    fit.rememberProfile(surface);
  return fitting;
}

bool thinCrossSection(RWTIsvDlist<ptIn3space> &surface, const RWTIsvDlist<ptIn2space> &cut,
                      const ThinningRules &rules, PointLimitFit &fit, std::ostream &diagnostics,
                      ThinningWatch *watch) {
  if (surface.isEmpty())
    return true;
  if (!cut.isEmpty())
    setVertices(surface, cut, diagnostics);
  if (watch != nullptr)
    watch->recordPoints(surface);
  if (!rules.thin)
    return true;
  // Decided, and the profile remembered, before the filters change the points.
  bool fitting = startFit(surface, rules.maxPoints, fit);
  coLocationFilter(surface, rules.distance);
  slopeFilter(surface, rules.slope);
  if (watch != nullptr)
    watch->markSurvivors(surface);
  if (!fitting || !exceedsLimit(surface.entries(), rules.maxPoints))
    return true;
  bool fitted = fit.fit(surface, rules.maxPoints);
  if (watch != nullptr)
    watch->markFitSurvivors(surface);
  return fitted;
}
