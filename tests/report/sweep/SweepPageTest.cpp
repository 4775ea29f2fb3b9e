// The sweep page from hand-made sweep results: the Pareto front, the command line quoted for a
// POSIX shell, PowerShell and cmd.exe, the grid's cells, colours and marks, the kinds of
// recommendation and the closest pair, the escaping of every text from outside, the trade-off
// plot's front, labels, limit line and deviation axis, and well-formed pages for degenerate
// results.
#include "sweepPage.h"
#include "LineWriter.h"
#include "pageParts.h"
#include "paretoFront.h"
#include "planMap.h"
#include "reportFixtures.h"
#include "sweepResult.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using reportTest::occurrences;
using reportTest::styleOf;

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

// What a pair gives: of 100 points in, `out` are left, so its reduction is 100 - out percent.
// The cross-sections beyond a limit are beyond the deviation limit unless `byLimit` says
// otherwise.
struct Figures {
  std::size_t out;
  double deviation;
  std::size_t beyond = 0;
  std::array<std::size_t, limitCount> byLimit{};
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
    pair.beyondByLimit = figures[i].byLimit;
    if (figures[i].byLimit == std::array<std::size_t, limitCount>{})
      pair.beyondByLimit[static_cast<std::size_t>(LimitKind::deviation)] = figures[i].beyond;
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

std::string shellWord(std::string_view word, Shell shell) {
  std::string out;
  appendShellWord(out, word, shell);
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

// Each row: a word as a POSIX shell, PowerShell and cmd.exe read it back.
TEST(SweepPage, ShellWords) {
  struct Case {
    const char *word;
    const char *posix;
    const char *powerShell;
    const char *cmd;
  };
  const Case cases[] = {
      {"river.txt", "river.txt", "river.txt", "river.txt"},
      {"surveys/2024-05_a+b:c.txt", "surveys/2024-05_a+b:c.txt", "surveys/2024-05_a+b:c.txt",
       "surveys/2024-05_a+b:c.txt"},
      {"-", "-", "-", "-"},
      {"", "''", "''", "\"\""},
      {"my river.txt", "'my river.txt'", "'my river.txt'", "\"my river.txt\""},
      {"river's.txt", "'river'\\''s.txt'", "'river''s.txt'", "\"river's.txt\""},
      {"a,b@c.txt", "'a,b@c.txt'", "'a,b@c.txt'", "\"a,b@c.txt\""},
      {"100%.txt", "'100%.txt'", "'100%.txt'", "\"100\"^%\".txt\""},
      {"a\\%", "'a\\%'", "'a\\%'", "\"a\\\\\"^%\"\""},
      {"say \"hi\".txt", "'say \"hi\".txt'", "'say \"hi\".txt'", "\"say \\\"hi\\\".txt\""},
      // Backslashes stay single but where a quote follows them.
      {"C:\\my data\\", "'C:\\my data\\'", "'C:\\my data\\'", "\"C:\\my data\\\\\""},
      {"$HOME/*;x", "'$HOME/*;x'", "'$HOME/*;x'", "\"$HOME/*;x\""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(shellWord(c.word, Shell::posix), c.posix) << c.word;
    EXPECT_EQ(shellWord(c.word, Shell::powerShell), c.powerShell) << c.word;
    EXPECT_EQ(shellWord(c.word, Shell::cmd), c.cmd) << c.word;
  }
}

// Each row: an input name and the command lines that thin it with 0.5 / 0.05, one for every
// shell when double quotes read the name alike in all three; then a command with a point limit.
TEST(SweepPage, ThinningCommands) {
  struct Case {
    const char *input;
    std::vector<std::string> lines; // POSIX shell, PowerShell, cmd.exe when there are three
  };
  const Case cases[] = {
      {"river.txt", {"Vavozazuza river.txt thinned.txt 0.5 0.05"}},
      {"my river.txt", {"Vavozazuza \"my river.txt\" thinned.txt 0.5 0.05"}},
      {"C:\\My Data\\river's.txt",
       {"Vavozazuza \"C:\\My Data\\river's.txt\" thinned.txt 0.5 0.05"}},
      {"My Data/100%.txt",
       {"Vavozazuza 'My Data/100%.txt' thinned.txt 0.5 0.05",
        "Vavozazuza 'My Data/100%.txt' thinned.txt 0.5 0.05",
        "Vavozazuza \"My Data/100\"^%\".txt\" thinned.txt 0.5 0.05"}},
      {"$river.txt",
       {"Vavozazuza '$river.txt' thinned.txt 0.5 0.05",
        "Vavozazuza '$river.txt' thinned.txt 0.5 0.05",
        "Vavozazuza \"$river.txt\" thinned.txt 0.5 0.05"}},
      {"C:\\data\\\\x.txt",
       {"Vavozazuza 'C:\\data\\\\x.txt' thinned.txt 0.5 0.05",
        "Vavozazuza 'C:\\data\\\\x.txt' thinned.txt 0.5 0.05",
        "Vavozazuza \"C:\\data\\\\x.txt\" thinned.txt 0.5 0.05"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<ShellCommand> commands = thinningCommands(c.input, "0.5", "0.05", "");
    ASSERT_EQ(commands.size(), c.lines.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
      EXPECT_EQ(commands[i].line, c.lines[i]);
    if (commands.size() == 3) {
      EXPECT_EQ(commands[0].shells, "POSIX shell");
      EXPECT_EQ(commands[1].shells, "PowerShell");
      EXPECT_EQ(commands[2].shells, "cmd.exe");
    } else {
      EXPECT_EQ(commands[0].shells, "");
    }
  }
  // With a point limit the command fits as the sweep did.
  std::vector<ShellCommand> fitted = thinningCommands("my river.txt", "0.5", "0.05", "12");
  ASSERT_EQ(fitted.size(), 1u);
  EXPECT_EQ(fitted[0].line, "Vavozazuza --max-points 12 \"my river.txt\" thinned.txt 0.5 0.05");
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
  EXPECT_EQ(occurrences(html, "<span class=\"mark\">\u2715 2 beyond</span><span "
                              "class=\"why\">deviation 2</span>"),
            2u);
  EXPECT_EQ(occurrences(html, "<span class=\"mark\">\u2715 1 beyond</span>"), 1u);
  // Distances across, slopes down: the first row holds both distances at slope 0.01.
  std::size_t first = html.find("title=\"distance 0.5, slope 0.01\"");
  std::size_t second = html.find("title=\"distance 1, slope 0.01\"");
  std::size_t third = html.find("title=\"distance 0.5, slope 0.02\"");
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(third, std::string::npos);
  EXPECT_LT(html.find("<th scope=\"col\">0.5</th><th scope=\"col\">1</th>"), first);
  // The scale spans the pairs within the limit, 10 % to 30 %: the smallest takes its light end
  // with black text, the largest its strong end with white, 20 % the middle (240 - 0.5 * 209 =
  // 135.5, rounded to 136; 249 - 0.5 * 138 = 180; 243 - 0.5 * 180 = 153). A pair beyond the
  // limit is pale red whatever it removes, even the most (60 %).
  EXPECT_EQ(tags[0], "<td class=\"pair\" style=\"background-color:#f0f9f3\" title=\"distance 0.5, "
                     "slope 0.01\">");
  EXPECT_EQ(tags[2], "<td class=\"pair\" style=\"background-color:#88b499\" title=\"distance 0.5, "
                     "slope 0.02\">");
  EXPECT_EQ(tags[4], "<td class=\"pair recommended dark\" style=\"background-color:#1f6f3f\" "
                     "title=\"distance 0.5, slope 0.05\">");
  EXPECT_EQ(tags[5], "<td class=\"pair beyond\" style=\"background-color:#fae4e4\" "
                     "title=\"distance 1, slope 0.05\">");
  EXPECT_NE(html.find("<span class=\"tag\">recommended</span><b>30.0 %</b><span>70 points</span>"
                      "<span>max dev 0.200</span><span>p95 0.100</span><span>rise 0.020</span>"
                      "</td>"),
            std::string::npos);
  EXPECT_NE(html.find("reduction from 10.0 %"), std::string::npos);
  EXPECT_NE(html.find("to 30.0 % among the pairs within the limits"), std::string::npos);
  EXPECT_NE(html.find("2 distances \u00d7 3 slopes = 6 pairs on 3 cross-sections."),
            std::string::npos);
}

// The sweep page's style sheet ends in the map's rules, without the comments the .css files open
// with or the line naming the map's.
TEST(SweepPage, StyleEndsInTheMapRules) {
  std::string html = pageOf(runWithDeviationLimit("0.25", 0.25), twoByThree(2));
  std::string_view style = styleOf(html);
  EXPECT_TRUE(style.starts_with("\n:root {"));
  EXPECT_TRUE(style.ends_with(sheetRules(planMapStyle)));
  EXPECT_EQ(style.find("/*"), std::string_view::npos);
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
       "<p>No pair keeps every cross-section within the limits."},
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

TEST(SweepPage, CommandLinesForEveryShell) {
  SweepRun run = runWithDeviationLimit("0.25", 0.25);
  run.inputName = "my river's.txt";
  std::string html = pageOf(run, twoByThree());
  EXPECT_NE(html.find("<pre class=\"command\"><code>Vavozazuza &quot;my river&#39;s.txt&quot; "
                      "thinned.txt 0.5 0.05</code></pre>"),
            std::string::npos);
  EXPECT_EQ(occurrences(html, "<pre class=\"command\">"), 1u);
  run.inputName = "100%.txt";
  html = pageOf(run, twoByThree());
  EXPECT_EQ(occurrences(html, "<pre class=\"command\">"), 3u);
  EXPECT_NE(html.find("<p class=\"shell\">cmd.exe</p><pre class=\"command\"><code>Vavozazuza "
                      "&quot;100&quot;^%&quot;.txt&quot; thinned.txt 0.5 0.05</code></pre>"),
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

namespace {
// Two distances by two slopes, every pair beyond a limit: 0.5 / 0.01 only by its count of points,
// 1 / 0.01 by both deviation and points. The fewest beyond is 1, and of those two 0.5 / 0.02
// keeps fewer points.
SweepResult noneWithin() {
  constexpr std::size_t deviation = 0;
  constexpr std::size_t points = 2;
  std::array<std::size_t, limitCount> onlyPoints{};
  onlyPoints[points] = 1;
  std::array<std::size_t, limitCount> both{};
  both[deviation] = 2;
  both[points] = 1;
  return sweepOf({"0.5", "1"}, {"0.01", "0.02"},
                 {{80, 0.1, 1, onlyPoints}, {60, 0.3, 1}, {50, 0.4, 2, both}, {40, 0.5, 3}},
                 std::nullopt);
}
} // namespace

TEST(SweepPage, ClosestPairAndTooManyPoints) {
  SweepRun run = runWithDeviationLimit("0.25", 0.25);
  run.limits[LimitKind::points] = {true, 90, "90"};
  std::string html = pageOf(run, noneWithin());
  expectWellFormed(html);
  EXPECT_NE(html.find("<p>No pair keeps every cross-section within the limits. Closest: distance "
                      "0.5, slope 0.02 (40.0% fewer points; beyond --max-deviation in 1 "
                      "cross-section).</p>"),
            std::string::npos);
  std::vector<std::string> tags = cells(html);
  ASSERT_EQ(tags.size(), 4u);
  EXPECT_EQ(cellsWith(tags, " closest"), 1u);
  EXPECT_NE(tags[2].find(" closest"), std::string::npos); // a row per slope
  EXPECT_EQ(cellsWith(tags, " beyond"), 4u);
  EXPECT_NE(html.find("<span class=\"mark\">\u2715 too many points</span><span "
                      "class=\"why\">points 1</span>"),
            std::string::npos);
  EXPECT_NE(html.find("<span class=\"mark\">\u2715 2 beyond</span><span class=\"why\">deviation "
                      "2, points 1</span>"),
            std::string::npos);
  // In the plot the pair with only too many points is a square of its own, in the key too.
  std::string svg = plotOf(html);
  EXPECT_EQ(occurrences(pathOf(svg, "crowded"), "M"), 1u);
  EXPECT_EQ(occurrences(pathOf(svg, "beyond"), "M"), 3u);
  EXPECT_EQ(pathOf(svg, "within"), "");
  EXPECT_NE(html.find("<i class=\"k-crowded\"></i>too many points"), std::string::npos);
}

// Each row: deviations, whether a deviation limit of 0.25 is given, and what the axis shows:
// up to three times the limit, or without one the 95th percentile of the pairs' deviations;
// the pairs beyond it are drawn at its end and counted in the note.
TEST(SweepPage, DeviationAxisFocus) {
  std::vector<double> twenty;
  for (int i = 1; i < 20; ++i)
    twenty.push_back(i);
  twenty.push_back(100);
  struct Case {
    const char *what;
    std::vector<double> deviations;
    bool limit;
    std::size_t atEdge;
    const char *note;
  };
  const Case cases[] = {
      {"three times the limit",
       {0.1, 0.2, 0.5, 4.0, 3.0},
       true,
       2,
       "2 pairs stray further than the axis reaches (0.750), up to 4.000, and are drawn at its "
       "end"},
      {"within three times the limit", {0.1, 0.2, 0.7}, true, 0, nullptr},
      // Of 20 deviations the nearest rank of the 95th percentile is 19, the value 19.
      {"the 95th percentile without a limit", twenty, false, 1,
       "1 pair strays further than the axis reaches (19.000), up to 100.000, and is drawn at its "
       "end"},
      {"two pairs: their percentile is the largest", {0.1, 50}, false, 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Figures> figures;
    for (double deviation : c.deviations)
      figures.push_back({50, deviation});
    std::vector<std::string_view> slopes(figures.size(), "0.01");
    SweepRun run = c.limit ? runWithDeviationLimit("0.25", 0.25) : SweepRun{"river.txt", {}};
    std::string html = pageOf(run, sweepOf({"1"}, slopes, figures, std::nullopt));
    std::string svg = plotOf(html);
    EXPECT_EQ(occurrences(pathOf(svg, "edge"), "M"), c.atEdge);
    if (c.note)
      EXPECT_NE(html.find(c.note), std::string::npos);
    else
      EXPECT_EQ(html.find("further than the axis"), std::string::npos);
  }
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
