// The report page: every text from the file escaped, the plots, summary and notes, the table's
// columns and the plot's key, and the style sheet made of the shared sheets.
#include "pageParts.h"
#include "planMap.h"
#include "plotKeyStyle.h"
#include "reportData.h"
#include "reportFixtures.h"
#include "svgPlot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using namespace reportTest;

TEST(ReportPage, EscapesEveryTextFromTheFile) {
  ReportData data =
      collect(section("CROSS-SECTION: <b>&\"x'</b>\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"),
              noDistance, anySlope);
  std::string html = page(data, "a<b>&.txt");
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("a<b"), std::string::npos);
  // In the plot's heading, its label, the summary, the table, and the map's line and label.
  EXPECT_EQ(occurrences(html, "&lt;b&gt;&amp;&quot;x&#39;&lt;/b&gt;"), 6u);
  EXPECT_EQ(occurrences(html, "a&lt;b&gt;&amp;.txt"), 2u); // title and run line
}

TEST(ReportPage, PlotsSummaryAndNotes) {
  std::string crossSections;
  // Three bumps of heights 1, 3 and 2, and a cross-section with a cut line only.
  for (const char *height : {"1", "3", "2"})
    crossSections += std::string("CROSS-SECTION: H") + height + "\nSURFACE LINE:\n0,0,0\n5,0," +
                     height + "\n10,0,0\nEND:\n";
  crossSections += "CROSS-SECTION: Empty\nCUT LINE:\n0,0\nEND:\n";

  std::string all = page(collect(section(crossSections), noDistance, anySlope));
  EXPECT_EQ(occurrences(all, "<svg class=\"plot\""), 3u);
  EXPECT_LT(all.find("#3</span> H1"), std::string::npos);
  EXPECT_LT(all.find("#1</span> H3"), all.find("#2</span> H2")); // worst first
  EXPECT_LT(all.find("#2</span> H2"), all.find("#3</span> H1"));
  EXPECT_NE(all.find("every cross-section with surface points"), std::string::npos);
  EXPECT_NE(all.find("1 cross-section has no surface points"), std::string::npos);
  // Summary: 9 points in, 6 out; the largest deviation is 3, area 15 + 10 + 5.
  EXPECT_NE(all.find("<dt>Points in</dt><dd>9</dd>"), std::string::npos);
  EXPECT_NE(all.find("<dt>Points out</dt><dd>6</dd>"), std::string::npos);
  EXPECT_NE(all.find("<dd>33.3 %</dd>"), std::string::npos);
  EXPECT_NE(all.find("<dd>3.000<small>in <a href=\"#xs-2\">H3</a> at station 5.000"),
            std::string::npos);
  EXPECT_NE(all.find("<dd>30.000<small>"), std::string::npos);

  std::string two = page(collect(section(crossSections), noDistance, anySlope, 2));
  EXPECT_EQ(occurrences(two, "<svg class=\"plot\""), 2u);
  EXPECT_EQ(two.find("#3</span> H1"), std::string::npos);
  EXPECT_NE(two.find("the 2 cross-sections with the largest deviations, worst first; 1 more "
                     "is not plotted"),
            std::string::npos);
  EXPECT_EQ(occurrences(two, "<td class=\"text\">H1</td>"), 1u); // in the table, without a link
}

// The page's table adds the station of the largest deviation to the text table's columns, and
// aligns the headers of the text columns like their cells; the plot's key names only the marks
// it draws.
TEST(ReportPage, TableColumnsAndKey) {
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, 0.5, "0.5"};
  std::string html = page(collect(section("CROSS-SECTION: Bump\nSURFACE LINE:\n0,0,0\n2,0,0.5\n"
                                          "5,0,1\n10,0,0\nEND:\n"),
                                  noDistance, anySlope, 200, limits));
  EXPECT_NE(html.find("<th class=\"text\">cross-section</th><th>points in</th><th>points "
                      "out</th><th>reduction %</th><th>vertices kept</th><th>max "
                      "deviation</th><th>station of max deviation</th><th>area</th><th>lowest "
                      "change</th><th class=\"text\">beyond limits</th>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>1.000</td><td>5.000</td><td>5.250</td><td>0.000</td><td "
                      "class=\"text\">deviation</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<dt>Cross-sections whose lowest point rose</dt><dd>0<small>"),
            std::string::npos);
  EXPECT_NE(html.find("</i>removed point</span>"), std::string::npos);
  EXPECT_NE(html.find("</i>deviation limit</span>"), std::string::npos);
  EXPECT_EQ(html.find("class=\"drawn\""), std::string::npos); // every point drawn

  std::string dense;
  for (int i = 0; i < 2000; ++i)
    dense += std::to_string(i) + ",0," + std::to_string(i % 2) + "\n";
  html = page(collect(section(crossSection("Dense", dense)), noDistance, anySlope));
  EXPECT_EQ(html.find("</i>removed point</span>"), std::string::npos);
  EXPECT_EQ(html.find("</i>deviation limit</span>"), std::string::npos);
  EXPECT_NE(html.find(" removed points are the bars of the strip below it.</p>"),
            std::string::npos);
}

// The page's style sheet takes the plot's colours, key and style and the map's rules in their
// places, once each, without the comments the .css files open with or the lines naming them.
TEST(ReportPage, StyleHoldsEachSheetOnce) {
  std::string html = page(collect(section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\n"
                                          "END:\n"),
                                  noDistance, anySlope));
  std::string_view style = styleOf(html);
  std::size_t previous = 0;
  for (std::string_view sheet : {plotColours, plotKeyStyle, plotStyle, planMapStyle}) {
    std::string_view rules = sheetRules(sheet);
    EXPECT_FALSE(rules.starts_with("/*"));
    EXPECT_EQ(occurrences(style, rules), 1u) << rules.substr(0, 40);
    EXPECT_GT(style.find(rules), previous);
    previous = style.find(rules);
  }
  EXPECT_EQ(style.find("/*"), std::string_view::npos);
  EXPECT_TRUE(style.starts_with("\n:root {"));
}

TEST(ReportPage, NoCrossSections) {
  std::string html = page(collect("just text\nno section here\n", noDistance, anySlope));
  EXPECT_NE(html.find("No cross-sections were found in this file."), std::string::npos);
  EXPECT_EQ(html.find("<svg"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}
