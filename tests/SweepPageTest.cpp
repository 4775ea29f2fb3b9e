// The sweep page from hand-made sweep results: the Pareto front, shell quoting of the command
// line, the grid's cells, colours and marks, the three kinds of recommendation, the escaping of
// every text from outside, the trade-off plot's front, labels and limit line, and well-formed
// pages for degenerate results.
#include "sweepPage.h"
#include "LineWriter.h"
#include "paretoFront.h"
#include "reportFixtures.h"
#include "sweepResult.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using reportTest::occurrences;

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

// What a pair gives: of 100 points in, `out` are left, so its reduction is 100 - out percent.
struct Figures {
  std::size_t out;
  double deviation;
  std::size_t beyond = 0;
};

// A sweep of `distances` by `slopes`, its figures given distance by distance. The p95 is half
// the largest deviation and the lowest change a tenth, so that each figure is told apart.
SweepResult sweepOf(std::vector<std::string_view> distances, std::vector<std::string_view> slopes,
                    const std::vector<Figures> &figures, std::optional<std::size_t> recommended) {
  SweepResult result;
  for (std::string_view text : distances)
    result.distances.push_back({0.0, text});
  for (std::string_view text : slopes)
    result.slopes.push_back({0.0, text});
  for (std::size_t i = 0; i < figures.size(); ++i) {
    PairFigures pair;
    pair.distance = result.distances[i / slopes.size()];
    pair.slope = result.slopes[i % slopes.size()];
    pair.pointsIn = 100;
    pair.pointsOut = figures[i].out;
    pair.largestDeviation = figures[i].deviation;
    pair.p95Deviation = figures[i].deviation / 2;
    pair.largestLowestChange = figures[i].deviation / 10;
    pair.beyondLimits = figures[i].beyond;
    result.pairs.push_back(pair);
  }
  result.crossSections = 3;
  result.recommended = recommended;
  return result;
}

// Pairs of one distance and one slope each, for the front alone.
std::vector<PairFigures> pairsOf(const std::vector<Figures> &figures) {
  std::vector<std::string_view> slopes(figures.size(), "0.01");
  return sweepOf({"1"}, slopes, figures, std::nullopt).pairs;
}

SweepRun runWithDeviationLimit(std::string_view limitText, double limit) {
  SweepRun run;
  run.inputName = "river.txt";
  run.limits[LimitKind::deviation] = {true, limit, limitText};
  return run;
}

std::string pageOf(const SweepRun &run, const SweepResult &result) {
  std::string html;
  LineWriter out(html);
  writeSweepPage(run, result, out);
  out.flush();
  return html;
}

std::string shellWord(std::string_view word) {
  std::string out;
  appendShellWord(out, word);
  return out;
}

// The opening tags of the grid's cells, each with its class and style.
std::vector<std::string> cells(const std::string &html) {
  std::vector<std::string> found;
  for (std::size_t at = html.find("<td class=\"pair"); at != std::string::npos;
       at = html.find("<td class=\"pair", at + 1))
    found.push_back(html.substr(at, html.find('>', at) - at + 1));
  return found;
}

std::size_t cellsWith(const std::vector<std::string> &tags, std::string_view part) {
  std::size_t count = 0;
  for (const std::string &tag : tags)
    if (tag.find(part) != std::string::npos)
      ++count;
  return count;
}

// The plot's <svg> element, or "" when there is none.
std::string plotOf(const std::string &html) {
  std::size_t start = html.find("<svg");
  if (start == std::string::npos)
    return "";
  return html.substr(start, html.find("</svg>", start) + 6 - start);
}

// The `d` attribute of the first path of class `cssClass`, or "".
std::string pathOf(const std::string &svg, std::string_view cssClass) {
  std::string key = "<path class=\"" + std::string(cssClass) + "\" d=\"";
  std::size_t at = svg.find(key);
  if (at == std::string::npos)
    return "";
  at += key.size();
  return svg.substr(at, svg.find('"', at) - at);
}

// A well-formed page: its head, its body closed at the end, and every element the page writes
// closed as often as opened.
void expectWellFormed(const std::string &html) {
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n", 0), 0u);
  ASSERT_GE(html.size(), 16u);
  EXPECT_EQ(html.substr(html.size() - 16), "</body>\n</html>\n");
  EXPECT_EQ(occurrences(html, "<body>"), 1u);
  for (std::string_view name :
       {"h1", "h2", "p", "section", "pre", "code", "table", "thead", "tbody", "tr", "th", "td",
        "span", "b", "figure", "svg", "text", "ul", "li"}) {
    std::string element(name);
    EXPECT_EQ(occurrences(html, "<" + element + ">") + occurrences(html, "<" + element + " "),
              occurrences(html, "</" + element + ">"))
        << element;
  }
}
} // namespace

// Each row: the pairs' figures and the front worked out by hand, in order of deviation.
TEST(ParetoFront, PairsThatNoOtherPairBeats) {
  struct Case {
    const char *what;
    std::vector<Figures> pairs;
    std::vector<std::size_t> front;
  };
  const Case cases[] = {
      // 60 % at 0.5 beats 50 % at 1 on both counts.
      {"beaten on both", {{50, 1.0}, {40, 0.5}}, {1}},
      // 40 % at 0.1 and 60 % at 0.5 trade one for the other; 50 % at 0.6 is beaten by 60 % at 0.5.
      {"trade-off and a beaten pair", {{60, 0.1}, {40, 0.5}, {50, 0.6}}, {0, 1}},
      {"in order of deviation, not of index", {{20, 0.5}, {80, 0.1}}, {1, 0}},
      {"equal reduction, the smaller deviation wins", {{50, 0.3}, {50, 0.2}}, {1}},
      {"equal deviation, the larger reduction wins", {{60, 0.2}, {50, 0.2}}, {1}},
      // Two pairs of 50 % at 0.2 do not beat each other, and 30 % at 0.1 strays less.
      {"equal pairs are both on it", {{50, 0.2}, {70, 0.1}, {50, 0.2}}, {1, 0, 2}},
      {"a single pair", {{50, 0.2}}, {0}},
      {"all equal", {{50, 0.2}, {50, 0.2}, {50, 0.2}}, {0, 1, 2}},
      // 90 % and 95 % would beat 50 % at 0.1, but their deviations cannot be compared.
      {"deviations not finite take no part", {{10, notANumber}, {50, 0.1}, {5, infinite}}, {1}},
      {"no pairs", {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PairFigures> pairs = pairsOf(c.pairs);
    EXPECT_EQ(paretoFront(pairs), c.front);
  }
}

TEST(SweepPage, ShellWords) {
  struct Case {
    const char *word;
    const char *shell;
  };
  const Case cases[] = {
      {"river.txt", "river.txt"},
      {"surveys/2024-05_a+b,c:d=e@f%g.txt", "surveys/2024-05_a+b,c:d=e@f%g.txt"},
      {"-", "-"},
      {"my river.txt", "'my river.txt'"},
      {"river's.txt", "'river'\\''s.txt'"},
      {"''", "''\\'''\\'''"},
      {"", "''"},
      {"$HOME/*;x", "'$HOME/*;x'"},
      {"H\xc3\xb6he.txt", "'H\xc3\xb6he.txt'"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(shellWord(c.word), c.shell) << c.word;
}

namespace {
// Two distances by three slopes. At distance 1 every pair breaks the deviation limit of 0.25,
// and 1 / 0.01 (25 % at 0.3) is beaten by 0.5 / 0.05 (30 % at 0.2). Reductions run from 10 %
// to 60 %; the recommended pair, 0.5 / 0.05, removes 30 %.
SweepResult twoByThree(std::optional<std::size_t> recommended = 2) {
  return sweepOf({"0.5", "1"}, {"0.01", "0.02", "0.05"},
                 {{90, 0.05}, {80, 0.1}, {70, 0.2}, {75, 0.3, 1}, {50, 0.4, 2}, {40, 0.5, 2}},
                 recommended);
}
} // namespace

TEST(SweepPage, GridCellsColoursAndMarks) {
  std::string html = pageOf(runWithDeviationLimit("0.25", 0.25), twoByThree());
  expectWellFormed(html);
  std::vector<std::string> tags = cells(html);
  EXPECT_EQ(tags.size(), 6u);
  EXPECT_EQ(cellsWith(tags, " recommended"), 1u);
  EXPECT_EQ(cellsWith(tags, " beyond"), 3u);
  EXPECT_EQ(occurrences(html, "<span class=\"tag\">recommended</span>"), 1u);
  EXPECT_EQ(occurrences(html, "<span class=\"mark\">\u2715 2 beyond</span>"), 2u);
  EXPECT_EQ(occurrences(html, "<span class=\"mark\">\u2715 1 beyond</span>"), 1u);
  // Distances across, slopes down: the first row holds both distances at slope 0.01.
  std::size_t first = html.find("title=\"distance 0.5, slope 0.01\"");
  std::size_t second = html.find("title=\"distance 1, slope 0.01\"");
  std::size_t third = html.find("title=\"distance 0.5, slope 0.02\"");
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(third, std::string::npos);
  EXPECT_LT(html.find("<th scope=\"col\">0.5</th><th scope=\"col\">1</th>"), first);
  // The smallest reduction, 10 %, takes the light end of the scale with black text; the largest,
  // 60 %, the strong end with white; 30 % lies 0.4 of the way: 240 - 0.4 * 209 = 156.4,
  // 249 - 0.4 * 138 = 193.8, 243 - 0.4 * 180 = 171.
  EXPECT_EQ(tags[0], "<td class=\"pair\" style=\"background-color:#f0f9f3\" title=\"distance 0.5, "
                     "slope 0.01\">");
  EXPECT_EQ(tags[5], "<td class=\"pair beyond dark\" style=\"background-color:#1f6f3f\" "
                     "title=\"distance 1, slope 0.05\">");
  EXPECT_EQ(tags[4], "<td class=\"pair recommended\" style=\"background-color:#9cc2ab\" "
                     "title=\"distance 0.5, slope 0.05\">");
  EXPECT_NE(html.find("<span class=\"tag\">recommended</span><b>30.0 %</b><span>70 points</span>"
                      "<span>max dev 0.200</span><span>p95 0.100</span><span>rise 0.020</span>"
                      "</td>"),
            std::string::npos);
  EXPECT_NE(html.find("reduction from 10.0 %"), std::string::npos);
  EXPECT_NE(html.find("to 60.0 %"), std::string::npos);
  EXPECT_NE(html.find("2 distances \u00d7 3 slopes = 6 pairs on 3 cross-sections."),
            std::string::npos);
}

TEST(SweepPage, Recommendations) {
  struct Case {
    const char *what;
    bool limits;
    std::optional<std::size_t> recommended;
    const char *text;
    bool incomplete = false;
  };
  const Case cases[] = {
      {"recommended", true, 2,
       "<h2>Recommended: distance 0.5, slope 0.05</h2>\n<p>30.0 % of the points removed (100 in, "
       "70 out) with every cross-section within the limits: largest max deviation 0.200 (95th "
       "percentile 0.100), largest rise of a lowest point 0.020.</p>"},
      {"no limits", false, std::nullopt,
       "<p>Give --max-deviation, --max-rise or --max-points for a recommendation.</p>"},
      {"no pair within", true, std::nullopt,
       "<p>No pair keeps every cross-section within the limits.</p>"},
      {"stopped early", true, std::nullopt, "<p>No recommendation: the run stopped early.</p>",
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SweepRun run = c.limits ? runWithDeviationLimit("0.25", 0.25) : SweepRun{"river.txt", {}};
    run.incomplete = c.incomplete;
    std::string html = pageOf(run, twoByThree(c.recommended));
    expectWellFormed(html);
    EXPECT_NE(html.find(c.text), std::string::npos);
    bool recommends = c.recommended.has_value();
    EXPECT_EQ(occurrences(html, "<code>Vavozazuza river.txt thinned.txt 0.5 0.05</code>"),
              recommends ? 1u : 0u);
    EXPECT_EQ(cellsWith(cells(html), " recommended"), recommends ? 1u : 0u);
    EXPECT_EQ(occurrences(html, "<path class=\"rec\""), recommends ? 1u : 0u);
    EXPECT_EQ(occurrences(html, "\u2715 1 beyond"), 1u);
  }
}

TEST(SweepPage, CommandLineQuotesTheInputForTheShell) {
  SweepRun run = runWithDeviationLimit("0.25", 0.25);
  run.inputName = "my river's.txt";
  std::string html = pageOf(run, twoByThree());
  EXPECT_NE(html.find("<code>Vavozazuza &#39;my river&#39;\\&#39;&#39;s.txt&#39; thinned.txt 0.5 "
                      "0.05</code>"),
            std::string::npos);
}

TEST(SweepPage, EscapesEveryTextFromOutside) {
  SweepRun run = runWithDeviationLimit("0.25\"<", 0.25);
  run.inputName = "a<x>&\"c'.txt";
  std::string html = pageOf(run, sweepOf({"<d>"}, {"&s'"}, {{50, 0.2}}, 0));
  expectWellFormed(html);
  for (std::string_view raw : {"<x>", "<d>", "&s", "\"c'", "0.25\"<"})
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
  // The title and the heading; the command quotes it for the shell first.
  EXPECT_EQ(occurrences(html, "a&lt;x&gt;&amp;&quot;c&#39;.txt"), 2u);
  EXPECT_NE(html.find("<code>Vavozazuza &#39;a&lt;x&gt;&amp;&quot;c&#39;\\&#39;&#39;.txt&#39; "
                      "thinned.txt &#39;&lt;d&gt;&#39; &#39;&amp;s&#39;\\&#39;&#39;&#39;</code>"),
            std::string::npos);
  EXPECT_NE(html.find("max deviation at most 0.25&quot;&lt;."), std::string::npos);
  EXPECT_NE(html.find("<th scope=\"col\">&lt;d&gt;</th>"), std::string::npos);
  EXPECT_NE(html.find("<th scope=\"row\">&amp;s&#39;</th>"), std::string::npos);
  EXPECT_NE(html.find("<h2>Recommended: distance &lt;d&gt;, slope &amp;s&#39;</h2>"),
            std::string::npos);
  EXPECT_NE(html.find("title=\"distance &lt;d&gt;, slope &amp;s&#39;\""), std::string::npos);
  EXPECT_NE(html.find(">recommended: &lt;d&gt; / &amp;s&#39;</text>"), std::string::npos);
  EXPECT_NE(html.find(">max deviation limit 0.25&quot;&lt;</text>"), std::string::npos);
}

TEST(SweepPage, TradeoffPlotFrontLabelsAndLimit) {
  std::string svg = plotOf(pageOf(runWithDeviationLimit("0.25", 0.25), twoByThree()));
  ASSERT_FALSE(svg.empty());
  // Five pairs on the front, joined in order of deviation; 1 / 0.01 is beaten and unlabelled.
  std::string front = pathOf(svg, "front");
  EXPECT_EQ(occurrences(front, "M"), 1u);
  EXPECT_EQ(occurrences(front, "L"), 4u);
  for (std::string_view label :
       {">0.5 / 0.01</text>", ">0.5 / 0.02</text>", ">recommended: 0.5 / 0.05</text>",
        ">1 / 0.02</text>", ">1 / 0.05</text>"})
    EXPECT_EQ(occurrences(svg, label), 1u) << label;
  EXPECT_EQ(svg.find(">1 / 0.01</text>"), std::string::npos);
  // Filled points for the three pairs within the limits, hollow ones for the three beyond.
  EXPECT_EQ(occurrences(pathOf(svg, "within"), "M"), 3u);
  EXPECT_EQ(occurrences(pathOf(svg, "beyond"), "M"), 3u);
  std::string limit = pathOf(svg, "limit");
  EXPECT_EQ(limit.find('M'), 0u);
  EXPECT_NE(limit.find('V'), std::string::npos);
  EXPECT_NE(svg.find(">max deviation limit 0.25</text>"), std::string::npos);

  std::string unlimited = plotOf(pageOf(SweepRun{"river.txt", {}}, twoByThree(std::nullopt)));
  EXPECT_EQ(unlimited.find("class=\"limit\""), std::string::npos);
  EXPECT_EQ(unlimited.find("class=\"rec\""), std::string::npos);
  EXPECT_EQ(occurrences(pathOf(unlimited, "within"), "M"), 3u);
}

// Each row: a result the engine may give at the edges, whether its page has a plot and a line
// through the front (only for a front of two places or more), and what the page must say; every
// page is well-formed and its plot has only finite coordinates.
TEST(SweepPage, DegenerateResults) {
  struct Case {
    const char *what;
    SweepResult result;
    bool plot;
    bool frontLine;
    std::vector<const char *> texts;
  };
  SweepResult empty = sweepOf({"1"}, {"0.01"}, {{0, 0.0}}, std::nullopt);
  empty.crossSections = 0;
  empty.pairs[0].pointsIn = 0;
  SweepResult single = sweepOf({"1"}, {"0.01"}, {{50, 0.2}}, std::nullopt);
  single.crossSections = 1;
  const Case cases[] = {
      {"no cross-sections", empty, false, false, {"No cross-sections were found in this file."}},
      {"a single pair on one cross-section",
       single,
       true,
       false,
       {"1 distance \u00d7 1 slope = 1 pair on 1 cross-section.", ">1 / 0.01</text>"}},
      {"every deviation 0",
       sweepOf({"1"}, {"0.01", "0.02"}, {{80, 0.0}, {60, 0.0}}, std::nullopt),
       true,
       false,
       {">1 / 0.02</text>"}},
      // Equal reductions sit in the middle of the scale: 240 - 0.5 * 209 = 135.5, rounded to 136.
      {"every reduction equal",
       sweepOf({"1"}, {"0.01", "0.02"}, {{50, 0.1}, {50, 0.2}}, std::nullopt),
       true,
       false,
       {"style=\"background-color:#88b499\""}},
      {"deviations not finite",
       sweepOf({"1"}, {"0.01", "0.02", "0.05"}, {{50, notANumber}, {40, infinite}, {60, 0.1}},
               std::nullopt),
       true,
       false,
       {"2 pairs have a largest deviation that cannot be computed", "<span>max dev nan</span>",
        "<span>max dev inf</span>"}},
      {"no deviation finite",
       sweepOf({"1"}, {"0.01"}, {{50, notANumber}}, std::nullopt),
       false,
       false,
       {"1 pair has a largest deviation that cannot be computed"}},
      {"deviations near the largest double",
       sweepOf({"1"}, {"0.01", "0.02"}, {{50, 1e308}, {40, 1.7e308}}, std::nullopt),
       true,
       true,
       {">1 / 0.01</text>", ">1 / 0.02</text>"}},
      {"a deviation limit far beyond the points",
       sweepOf({"1"}, {"0.01", "0.02"}, {{50, 0.1}, {40, 0.2}}, 1),
       true,
       true,
       {">max deviation limit 100 \u2192</text>"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string html = pageOf(runWithDeviationLimit("100", 100), c.result);
    expectWellFormed(html);
    for (const char *text : c.texts)
      EXPECT_NE(html.find(text), std::string::npos) << text;
    std::string svg = plotOf(html);
    EXPECT_EQ(!svg.empty(), c.plot);
    EXPECT_EQ(svg.find("<path class=\"front\"") != std::string::npos, c.frontLine);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_EQ(cells(html).size(), c.result.crossSections > 0 ? c.result.pairs.size() : 0u);
  }
}

TEST(SweepPage, RunStoppedEarly) {
  SweepRun run{"river.txt", {}};
  run.incomplete = true;
  std::string html = pageOf(run, twoByThree(std::nullopt));
  EXPECT_NE(html.find("<p class=\"warning\">The run stopped before the end of the input"),
            std::string::npos);
}
