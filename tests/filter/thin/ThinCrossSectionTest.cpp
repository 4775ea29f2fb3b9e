// The filter's sequence on one cross-section: vertices marked from the cut line, then the
// distance and slope filters, then the fit under the point limit, and what it leaves alone.
#include "thinCrossSection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {
// A flat line from x = 0 to 10 with a bump of 1 at x = 3, its ends and x = 6 on the cut line.
void fillProfile(RWTIsvDlist<ptIn3space> &surface, RWTIsvDlist<ptIn2space> &cut) {
  for (int x = 0; x <= 10; ++x) {
    ptIn3space point(std::to_string(x) + ".0, 0.0, " + (x == 3 ? "1.0" : "0.0"));
    point.lineStart = static_cast<std::uint32_t>(x);
    surface.append(point);
  }
  for (const char *line : {"0.0, 0.0", "6.0, 0.0", "10.0, 0.0"})
    cut.append(ptIn2space(line));
}

std::string describe(const RWTIsvDlist<ptIn3space> &surface) {
  std::string text;
  for (const ptIn3space &point : surface.elements())
    text += std::to_string(static_cast<int>(point.x)) + (point.vertex == 1 ? "v " : " ");
  return text;
}
} // namespace

TEST(ThinCrossSection, MarksThinsAndFitsInTurn) {
  struct Case {
    double distance;
    std::size_t maxPoints;
    bool thin;
    std::string kept;
    bool fitted;
  };
  const Case cases[] = {
      {0.0, 0, false, "0v 1 2 3 4 5 6v 7 8 9 10v ", true}, // marked only
      {0.0, 0, true, "0v 2 3 4 6v 10v ", true},            // the slope filter alone
      {1.5, 0, true, "0v 6v 10v ", true},                  // distance first, then slope
      {0.0, 6, true, "0v 2 3 4 6v 10v ", true},            // thinned under the limit
      {0.0, 5, true, "0v 3 4 6v 10v ", true},              // fitted: the least damage goes
      {0.0, 2, true, "0v 6v 10v ", false},                 // vertices alone are more
  };
  for (const Case &c : cases) {
    RWTIsvDlist<ptIn3space> surface;
    RWTIsvDlist<ptIn2space> cut;
    fillProfile(surface, cut);
    ThinningRules rules{VelDouble(c.distance, -1), VelDouble(0.0005, -1), c.maxPoints, c.thin};
    PointLimitFit fit;
    std::ostringstream diagnostics;
    EXPECT_EQ(thinCrossSection(surface, cut, rules, fit, diagnostics), c.fitted) << c.kept;
    EXPECT_EQ(describe(surface), c.kept);
    EXPECT_EQ(diagnostics.str(), "");
  }
}

TEST(ThinCrossSection, EmptySurfaceLineSearchesNoVertex) {
  RWTIsvDlist<ptIn3space> surface;
  RWTIsvDlist<ptIn2space> cut;
  cut.append(ptIn2space("6.0, 0.0"));
  PointLimitFit fit;
  std::ostringstream diagnostics;
  EXPECT_TRUE(thinCrossSection(surface, cut, ThinningRules{}, fit, diagnostics));
  EXPECT_TRUE(surface.isEmpty());
  EXPECT_EQ(diagnostics.str(), "");
}
