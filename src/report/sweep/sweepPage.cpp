// Writing the sweep page around its plot: head and style, what was tried, the recommendation and
// its command line, the grid of pairs coloured by reduction, the plot with its key, and how to
// read them. Each part is built in a string and handed to the writer at once.
#include "sweepPage.h"

#include "acceptanceLimits.h"
#include "pageParts.h"
#include "planMap.h"
#include "reportFormat.h"
#include "reportSummary.h"
#include "sweepPageStyle.h"
#include "sweepRecommendation.h"
#include "sweepTable.h"
#include "tradeoffPlot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// The grid's colours run from the light end at the smallest reduction to the strong end at the
// largest, in one hue; a cell's text is black or white, whichever stands out more.
struct Rgb {
  // Each channel must lie in 0 to 255: appendHexColour writes it as two hex digits by dividing by
  // 16, and luminance divides it by 255.
  int red;
  int green;
  int blue;
};
constexpr Rgb scaleLight{240, 249, 243};     // #f0f9f3
constexpr Rgb scaleStrong{31, 111, 63};      // #1f6f3f
// Every pair beyond a limit takes this colour, whatever its reduction, so a rejected pair never
// reads as a strong or weak choice on the scale.
constexpr Rgb rejectedColour{250, 228, 228}; // #fae4e4, under red hatching

// The reduction as a percentage of the points in; the colour scale, its key and each cell's bold
// figure all rest on this one figure.
double reductionOf(const PairFigures &pair) {
  return reductionPercent(pair.pointsIn, pair.pointsOut);
}

std::string countText(std::size_t count) {
  std::string text;
  appendGroupedCount(text, count);
  return text;
}

std::string reductionText(const PairFigures &pair) {
  std::string text;
  appendReduction(text, pair.pointsIn, pair.pointsOut);
  text += " %";
  return text;
}

// Deviations and rises are written with figureDecimals decimals everywhere on the page, so the
// cells, the recommendation and the plot's note agree.
std::string figureText(double value) {
  std::string text;
  appendFixed(text, value, figureDecimals);
  return text;
}

// "N thing" or "N things".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  // For example, counted(1, "pair", "pairs") gives "1 pair", while 0 and 12 take the plural: "0
  // pairs", "12 pairs".
  std::string text = countText(count);
  text += ' ';
  text += count == 1 ? one : many;
  return text;
}

// An index at or past the end of pairs is treated as no recommendation, so callers may index
// result.pairs with the value without checking again.
std::optional<std::size_t> recommendedPair(const SweepResult &result) {
  if (result.recommended && *result.recommended < result.pairs.size())
    return result.recommended;
  return std::nullopt;
}

// The pair the page points to when no pair keeps within the limits.
std::optional<std::size_t> closestShown(const SweepRun &run, const SweepResult &result) {
  // Nothing is shown without limits, for a run cut short, or when a pair is recommended; only then
  // does closestPair choose a pair to frame.
  if (!run.limits.any() || run.incomplete || recommendedPair(result))
    return std::nullopt;
  return closestPair(result.pairs);
}

// Where a reduction lies between the smallest and the largest of the pairs within the limits
// (of every pair when none is), from 0 to 1; the middle when they are equal.
struct ReductionScale {
  double low = 0.0;
  double high = 0.0;

  explicit ReductionScale(std::span<const PairFigures> pairs) {
    // When at least one pair keeps within the limits, the rejected pairs are left out so that
    // their reductions cannot stretch the scale; they are drawn in the rejected colour anyway.
    bool anyWithin = std::any_of(pairs.begin(), pairs.end(),
                                 [](const PairFigures &pair) { return pair.beyondLimits == 0; });
    // The first pair counted seeds both ends. With no pair counted, low and high stay 0 and
    // position gives the middle.
    bool first = true;
    for (const PairFigures &pair : pairs) {
      if (anyWithin && pair.beyondLimits > 0)
        continue;
      double reduction = reductionOf(pair);
      low = first ? reduction : std::min(low, reduction);
      high = first ? reduction : std::max(high, reduction);
      first = false;
    }
  }
  double position(double reduction) const {
    // The negated test also covers a NaN end. For example, with low 20 and high 60, a reduction of
    // 50 sits at 0.75, and one of 70 is clamped to 1.
    if (!(high > low))
      return 0.5;
    return std::clamp((reduction - low) / (high - low), 0.0, 1.0);
  }
};

// Each channel moves in a straight line from the light end to the strong end and is rounded. For
// example, at 0.5 red is 240 + (31 − 240) × 0.5 = 135.5, rounded to 136; green gives 180 and blue
// 153, so the colour is #88b499.
Rgb scaleColour(double position) {
  auto channel = [&](int light, int strong) {
    return static_cast<int>(std::lround(light + (strong - light) * position));
  };
  return {channel(scaleLight.red, scaleStrong.red), channel(scaleLight.green, scaleStrong.green),
          channel(scaleLight.blue, scaleStrong.blue)};
}

// Relative luminance as the contrast rules of the web define it.
double luminance(Rgb colour) {
  // A 0–255 channel becomes linear light: small values scale straight by 12.92, and the rest
  // follow the 2.4 power curve.
  auto linear = [](int channel) {
    double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// White text stands out more than black where (L + 0.05)² is below 1.05 × 0.05.
bool wantsWhiteText(Rgb colour) {
  // Contrast with white is 1.05 / (L + 0.05) and with black (L + 0.05) / 0.05; white wins when the
  // first is larger, which is the test below. The strong end #1f6f3f has L ≈ 0.106, so the level
  // squared is ≈ 0.0245 and its text is white.
  double level = luminance(colour) + 0.05;
  return level * level < 1.05 * 0.05;
}

void appendHexColour(std::string &out, Rgb colour) {
  // Lowercase digits, two per channel. For example, 31 gives 31 / 16 = 1 and 31 % 16 = 15, which
  // is "1f".
  static constexpr std::string_view digits = "0123456789abcdef";
  out += '#';
  for (int channel : {colour.red, colour.green, colour.blue}) {
    out += digits[static_cast<std::size_t>(channel / 16)];
    out += digits[static_cast<std::size_t>(channel % 16)];
  }
}

// The heading lines: what was tried, the limits, and whether the run was cut short.
void appendRunLines(std::string &html, const SweepRun &run, const SweepResult &result) {
  // The counts line reads, for example, "3 distances × 4 slopes = 12 pairs on 1 cross-section."
  // The pair count comes from result.pairs, not from the product.
  html += "<h1>Tolerance sweep: ";
  appendEscaped(html, run.inputName);
  html += "</h1>\n<p class=\"run\">";
  html += counted(result.distances.size(), "distance", "distances");
  html += " \u00d7 ";
  html += counted(result.slopes.size(), "slope", "slopes");
  html += " = ";
  html += counted(result.pairs.size(), "pair", "pairs");
  html += " on ";
  html += counted(result.crossSections, "cross-section", "cross-sections");
  html += ". Every cross-section was thinned with every pair";
  // The limit is echoed as the text it was given in, escaped, not as a parsed number.
  const Limit &pointLimit = run.limits[LimitKind::points];
  if (pointLimit.given) {
    html += " and fitted under ";
    appendEscaped(html, pointLimit.text);
    html += " points, as Vavozazuza --max-points fits it";
  }
  html += "; a pair's figures are over all of them, deviations and rises in the file's "
          "units.</p>\n";
  // The limits paragraph appears only when at least one limit was given.
  if (run.limits.any()) {
    html += "<p class=\"run\">";
    appendLimitsStatement(html, run.limits);
    html += " A pair breaks a limit when a cross-section thinned with it is beyond one.</p>\n";
  }
  if (run.incomplete)
    html += "<p class=\"warning\">The run stopped before the end of the input: the figures "
            "cover only the cross-sections finished until then.</p>\n";
}

// The recommended pair, what it gives and the command that thins the file with it; or why
// there is none.
void appendRecommendation(std::string &html, const SweepRun &run, const SweepResult &result) {
  // Without a recommendation the whole section is a single line, worded by recommendationLine, and
  // there is no command.
  std::optional<std::size_t> recommended = recommendedPair(result);
  if (!recommended) {
    html += "<section class=\"recommendation none\"><p>";
    appendEscaped(html, recommendationLine(result, run));
    html += "</p></section>\n";
    return;
  }
  const PairFigures &pair = result.pairs[*recommended];
  html += "<section class=\"recommendation\"><h2>Recommended: distance ";
  appendEscaped(html, pair.distance.text);
  html += ", slope ";
  appendEscaped(html, pair.slope.text);
  html += "</h2>\n<p>";
  html += reductionText(pair);
  html += " of the points removed (";
  html += countText(pair.pointsIn);
  html += " in, ";
  html += countText(pair.pointsOut);
  html += " out)";
  // The sentence takes one of two forms, depending on whether the recommended pair's beyondLimits
  // count is zero.
  if (pair.beyondLimits == 0)
    html += " with every cross-section within the limits";
  else
    html += ", " + counted(pair.beyondLimits, "cross-section", "cross-sections") + " beyond them";
  html += ": largest max deviation ";
  html += figureText(pair.largestDeviation);
  html += " (95th percentile ";
  html += figureText(pair.p95Deviation);
  html += "), largest rise of a lowest point ";
  html += figureText(pair.largestLowestChange);
  html += ".</p>\n";
  const Limit &pointLimit = run.limits[LimitKind::points];
  // The point limit's text is passed only when that limit was given. An empty view makes
  // thinningCommands leave out --max-points altogether.
  std::vector<ShellCommand> commands =
      thinningCommands(run.inputName, pair.distance.text, pair.slope.text,
                       pointLimit.given ? pointLimit.text : std::string_view());
  // A single command means the same line reads alike in all three shells. Otherwise there is one
  // command per shell, each under its shell's name.
  html += commands.size() == 1 ? "<p>To thin the file with it (in a POSIX shell, PowerShell or "
                                 "cmd.exe):</p>\n"
                               : "<p>To thin the file with it, as each shell needs its name "
                                 "quoted:</p>\n";
  for (const ShellCommand &command : commands) {
    // The shared command has no shell name, so no label is written for it.
    if (!command.shells.empty())
      html += "<p class=\"shell\">" + std::string(command.shells) + "</p>";
    html += "<pre class=\"command\"><code>";
    appendEscaped(html, command.line);
    html += "</code></pre>\n";
  }
  html += "</section>\n";
}

// One cell of the grid: the pair's figures on its colour, with the marks of a pair beyond a
// limit and of the recommended or closest pair in words as well as in outline. A pair beyond a
// limit takes the rejected colour, not one of the scale.
void appendCell(std::string &out, const PairFigures &pair, const ReductionScale &scale,
                std::string_view tag) {
  // Rejection depends only on beyondLimits: one cross-section beyond any limit is enough.
  bool rejected = pair.beyondLimits > 0;
  Rgb colour = rejected ? rejectedColour : scaleColour(scale.position(reductionOf(pair)));
  out += "<td class=\"pair";
  // The class list is built as "pair", then "beyond", the tag and "dark", as each applies; the
  // page's style sheet matches on these names.
  if (rejected)
    out += " beyond";
  if (!tag.empty()) {
    out += ' ';
    out += tag;
  }
  // "dark" marks a background on which white text stands out more than black.
  if (wantsWhiteText(colour))
    out += " dark";
  out += "\" style=\"background-color:";
  appendHexColour(out, colour);
  out += "\" title=\"distance ";
  appendEscaped(out, pair.distance.text);
  out += ", slope ";
  appendEscaped(out, pair.slope.text);
  out += "\">";
  if (!tag.empty())
    out += "<span class=\"tag\">" + std::string(tag) + "</span>";
  out += "<b>" + reductionText(pair) + "</b>";
  out += "<span>" + counted(pair.pointsOut, "point", "points") + "</span>";
  out += "<span>max dev " + figureText(pair.largestDeviation) + "</span>";
  out += "<span>p95 " + figureText(pair.p95Deviation) + "</span>";
  out += "<span>rise " + figureText(pair.largestLowestChange) + "</span>";
  if (rejected) {
    // The short mark is used when onlyTooManyPoints holds for the pair; otherwise the mark gives
    // the count of cross-sections beyond.
    out += onlyTooManyPoints(pair)
               ? "<span class=\"mark\">\u2715 too many points</span>"
               : "<span class=\"mark\">\u2715 " + countText(pair.beyondLimits) + " beyond</span>";
    out += "<span class=\"why\">";
    appendLimitCounts(out, pair);
    out += "</span>";
  }
  out += "</td>";
}

// The grid: distances across, slopes down, a row at a time.
void writeGrid(const SweepRun &run, const SweepResult &result, LineWriter &out) {
  // The key and the table head are written first, then one write per slope row, so the whole table
  // is never held in one string.
  ReductionScale scale(result.pairs);
  std::optional<std::size_t> recommended = recommendedPair(result);
  // A closest pair exists only when there is no recommended pair, so at most one of the two tags
  // can fall on a cell.
  std::optional<std::size_t> closest = closestShown(run, result);
  bool anyRejected = std::any_of(result.pairs.begin(), result.pairs.end(),
                                 [](const PairFigures &pair) { return pair.beyondLimits > 0; });
  std::string html = "<h2 id=\"grid\">Every pair</h2>\n<p class=\"key\"><span>Cell colour: "
                     "reduction from ";
  appendFixed(html, scale.low, 1);
  html += " %<i class=\"k-ramp\" style=\"background:linear-gradient(to right,";
  appendHexColour(html, scaleLight);
  html += ',';
  appendHexColour(html, scaleStrong);
  html += ")\"></i>to ";
  appendFixed(html, scale.high, 1);
  html += " %";
  // This qualifier matches ReductionScale's choice: it is added only when rejected pairs were left
  // out of the range because some pair was within the limits.
  if (anyRejected && std::any_of(result.pairs.begin(), result.pairs.end(),
                                 [](const PairFigures &pair) { return pair.beyondLimits == 0; }))
    html += " among the pairs within the limits";
  html += "</span>";
  if (run.limits.any()) {
    html += " <span><i class=\"k-rejected\"></i><b class=\"mark\">\u2715 K beyond</b> "
            "rejected, hatched and framed in red whatever it removes: K cross-sections beyond "
            "a limit, counted per limit below it";
    if (run.limits[LimitKind::points].given)
      html += " (<b class=\"mark\">\u2715 too many points</b> when only --max-points is "
              "broken)";
    html += "</span>";
  }
  html += "</p>\n<div class=\"grid-wrap\"><table class=\"pairs\"><thead><tr><th "
          "class=\"corner\">slope \u2193 distance \u2192</th>";
  for (const ToleranceValue &distance : result.distances) {
    html += "<th scope=\"col\">";
    appendEscaped(html, distance.text);
    html += "</th>";
  }
  html += "</tr></thead><tbody>\n";
  out.write(html);
  std::size_t slopes = result.slopes.size();
  for (std::size_t s = 0; s < slopes; ++s) {
    html = "<tr><th scope=\"row\">";
    appendEscaped(html, result.slopes[s].text);
    html += "</th>";
    for (std::size_t d = 0; d < result.distances.size(); ++d) {
      // Pairs are stored distance by distance, with the slope varying fastest. For example, with 4
      // slopes, distance 1 and slope 2 give index 6. An index past the end of pairs leaves an
      // empty cell.
      std::size_t index = d * slopes + s;
      if (index < result.pairs.size())
        appendCell(html, result.pairs[index], scale,
                   recommended == index ? "recommended"
                   : closest == index   ? "closest"
                                        : "");
      else
        html += "<td></td>";
    }
    html += "</tr>\n";
    out.write(html);
  }
  out.write("</tbody></table></div>\n");
}

// The key to the plot's marks, those it shows.
void appendPlotKey(std::string &html, const SweepRun &run, const SweepResult &result,
                   const TradeoffPlot &plot) {
  // Only marks the plot can show get a key entry: the beyond, too-many-points, recommended,
  // limit-line and edge entries each depend on their case.
  html += "<p class=\"key\"><span><i class=\"k-within\"></i>pair</span>";
  if (run.limits.any())
    html += " <span><i class=\"k-beyond\"></i>pair that breaks a limit</span>";
  if (std::any_of(result.pairs.begin(), result.pairs.end(), onlyTooManyPoints))
    html += " <span><i class=\"k-crowded\"></i>too many points: within every other limit, "
            "beyond --max-points</span>";
  html += " <span><i class=\"k-front\"></i>front, labelled distance / slope</span>";
  if (recommendedPair(result))
    html += " <span><i class=\"k-rec\"></i>recommended</span>";
  if (run.limits[LimitKind::deviation].given)
    html += " <span><i class=\"k-limit\"></i>max deviation limit</span>";
  if (plot.atEdge > 0)
    html += " <span><i class=\"k-edge\"></i>deviation beyond the axis, drawn at its end</span>";
  html += "</p>";
}

// The trade-off plot with its key, and what it leaves out.
void appendTradeoff(std::string &html, const SweepRun &run, const SweepResult &result) {
  html += "<h2 id=\"tradeoff\">Points removed against deviation</h2>\n";
  std::string svg;
  // The plot is built into its own string, so that nothing of it reaches the page when it is not
  // drawn.
  TradeoffPlot plot = appendTradeoffPlot(svg, run, result);
  if (plot.drawn) {
    html += "<figure class=\"tradeoff\" id=\"tradeoff-plot\">";
    html += svg;
    appendPlotKey(html, run, result, plot);
    html += "</figure>\n";
  } else if (plot.notPlotted < result.pairs.size()) {
    html += "<p class=\"warning\">The deviations of these pairs are too large to be drawn.</p>\n";
  }
  if (plot.notPlotted > 0 || plot.unlabelled > 0 || plot.atEdge > 0) {
    html += "<p class=\"note\">";
    // Each sentence of the note is added only when its count is non-zero, and the note always ends
    // by pointing to the grid.
    if (plot.atEdge > 0)
      html += counted(plot.atEdge, "pair strays", "pairs stray") +
              " further than the axis reaches (" + figureText(plot.axisEnd) + "), up to " +
              figureText(plot.edgeMost) + ", and " + (plot.atEdge == 1 ? "is" : "are") +
              " drawn at its end, marked \u25b8. ";
    if (plot.notPlotted > 0)
      html += counted(plot.notPlotted, "pair has", "pairs have") +
              " a largest deviation that cannot be computed and no point in the plot. ";
    if (plot.unlabelled > 0)
      html += counted(plot.unlabelled, "point of the front is", "points of the front are") +
              " not labelled, for want of room. ";
    html += "The grid above lists every pair.</p>\n";
  }
}

// The items on limits and on the point limit are added only when those limits were given, so the
// text never explains a mark the page cannot show.
void appendHowToRead(std::string &html, const SweepRun &run) {
  html += "<h2 id=\"how\">How to read this page</h2>\n<ul class=\"howto\">"
          "<li>Each cell of the grid is one pair of tolerances: the distance tolerance of its "
          "column and the slope tolerance of its row, as the filter takes them. It shows the "
          "reduction (the share of all points that thinning with the pair removes), the points "
          "left, the largest max deviation of a cross-section (max dev) and the 95th "
          "percentile of the cross-sections' max deviations (p95), and the most that the "
          "lowest point of a cross-section rose (rise). The stronger the green, the more the "
          "pair removes; the scale spans the pairs within the limits.</li>";
  if (run.limits.any())
    html += "<li>A cell marked \u2715 K beyond, pale red, hatched and framed in red, is a pair "
            "rejected: it puts K cross-sections beyond an acceptance limit, and the line below "
            "counts them per limit (a cross-section beyond two limits counts in both). The "
            "recommended pair, framed in black, "
            "removes the most points among the pairs that keep every cross-section within the "
            "limits; when there is none, the closest pair, framed in dashes, has the fewest "
            "cross-sections beyond them.</li>";
  if (run.limits[LimitKind::points].given)
    html += "<li>Every pair is fitted under --max-points, so a cross-section keeps more points "
            "than that only where its vertices and end points alone are more. \u2715 too many "
            "points marks a pair that strays and rises within the limits but leaves such a "
            "cross-section; the plot draws it as a hollow square.</li>";
  html += "<li>In the plot each pair is a point: how far its thinned profiles stray at most "
          "across, how much it removes up. A pair beats another when it removes at least as "
          "much with a largest deviation at most as large, and is better in one of them; the "
          "front joins the pairs that no other pair beats. Only they are worth choosing: any "
          "other pair removes less, strays more, or both.</li></ul>\n";
}
} // namespace

namespace {
// An empty word is never plain, so it is always quoted and stays one argument. For example, "1.5"
// and "C:/data/in.txt" are plain, while "my file.txt" is not.
bool isPlainWord(std::string_view word) {
  auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._-/:+").find(c) != std::string_view::npos;
  };
  return !word.empty() && std::all_of(word.begin(), word.end(), plain);
}

// Inside double quotes a POSIX shell expands `$` and backquotes, and bash `!`; a backslash
// escapes another or the closing quote; PowerShell expands `$` and backquotes and takes the
// typographic double quotes for `"`; cmd.exe expands `%`.
bool readsAlikeQuoted(std::string_view word) {
  // A word fails on control characters, DEL, or any character one of the shells expands or ends
  // the quote on. A backslash fails when it is last, because it would escape the closing quote, or
  // when another follows, because POSIX shells would collapse the pair. "C:\data\in.txt" passes;
  // "dir\" does not.
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
        std::string_view("\"$`%!").find(c) != std::string_view::npos)
      return false;
    if (c == '\\' && (i + 1 == word.size() || word[i + 1] == '\\'))
      return false;
  }
  // These are the UTF-8 forms of the typographic quotes that PowerShell treats as a double quote.
  for (std::string_view quote : {"\u201c", "\u201d", "\u201e"})
    if (word.find(quote) != std::string_view::npos)
      return false;
  return true;
}
} // namespace

// A plain word needs no quoting in any of the shells and is written as it stands.
void appendShellWord(std::string &out, std::string_view word, Shell shell) {
  if (isPlainWord(word)) {
    out += word;
    return;
  }
  // Nothing expands inside single quotes in either shell, so only the single quote itself needs
  // care. POSIX closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'.
  // PowerShell doubles it: 'it''s'.
  if (shell == Shell::posix || shell == Shell::powerShell) {
    out += '\'';
    for (char c : word) {
      if (c != '\'')
        out += c;
      else
        out += shell == Shell::posix ? "'\\''" : "''";
    }
    out += '\'';
    return;
  }
  // Programs read a run of backslashes literally unless a quote follows it.
  out += '"';
  std::size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      out += c;
      continue;
    }
    // The backslashes before the quote are already written; n + 1 more make 2n + 1, which a
    // program reads as n backslashes and a literal quote. For example, a\"b becomes a\\\"b.
    if (c == '"') {
      out.append(backslashes + 1, '\\');
      out += c;
    } else if (c == '%') {
      out.append(backslashes, '\\');
      out += "\"^%\"";
    } else {
      out += c;
    }
    backslashes = 0;
  }
  out.append(backslashes, '\\');
  out += '"';
}

// Every command has the same argument order: the optional point limit, the input, the fixed output
// name thinned.txt, the distance and the slope. Only the way each word is quoted differs.
std::vector<ShellCommand> thinningCommands(std::string_view input, std::string_view distance,
                                           std::string_view slope, std::string_view maxPoints) {
  auto line = [&](auto appendWord) {
    std::string text = "Vavozazuza ";
    if (!maxPoints.empty()) {
      text += "--max-points ";
      appendWord(text, maxPoints);
      text += ' ';
    }
    appendWord(text, input);
    text += " thinned.txt ";
    appendWord(text, distance);
    text += ' ';
    appendWord(text, slope);
    return text;
  };
  // When every word reads alike inside double quotes, one line serves all three shells, and only
  // the words that are not plain get quotes. An empty maxPoints passes the test and is left out of
  // the line.
  if (readsAlikeQuoted(input) && readsAlikeQuoted(distance) && readsAlikeQuoted(slope) &&
      readsAlikeQuoted(maxPoints)) {
    return {{"", line([](std::string &out, std::string_view word) {
               if (isPlainWord(word)) {
                 out += word;
               } else {
                 out += '"';
                 out += word;
                 out += '"';
               }
             })}};
  }
  std::vector<ShellCommand> commands;
  // Otherwise each shell gets its own line, quoted by appendShellWord and labelled with the
  // shell's name.
  for (auto [kind, name] :
       {std::pair{Shell::posix, "POSIX shell"}, std::pair{Shell::powerShell, "PowerShell"},
        std::pair{Shell::cmd, "cmd.exe"}}) {
    // A structured binding cannot be captured by every compiler we build with.
    Shell shell = kind;
    commands.push_back({name, line([shell](std::string &out, std::string_view word) {
                          appendShellWord(out, word, shell);
                        })});
  }
  return commands;
}

// The head and the recommendation are written before writeGrid, which writes for itself. The
// string is then cleared and reused for the plot, the guide and the page's end.
void writeSweepPage(const SweepRun &run, const SweepResult &result, LineWriter &out) {
  std::string html;
  std::string style = composedSheet(sweepPageStyle, {{"MAP_STYLE", planMapStyle}});
  appendPageHead(html, "Tolerance sweep", run.inputName, style);
  appendRunLines(html, run, result);
  // An empty list of pairs is checked first. Either empty case closes the page right after the run
  // lines, with no grid or plot.
  if (result.pairs.empty() || result.crossSections == 0) {
    html += result.pairs.empty() ? "<p class=\"empty\">No pairs of tolerances were tried.</p>\n"
                                 : "<p class=\"empty\">No cross-sections were found in this "
                                   "file.</p>\n";
    html += "</body>\n</html>\n";
    out.write(html);
    return;
  }
  appendRecommendation(html, run, result);
  // The sweep page has no place of its own for a cross-section, so the map's lines lead nowhere.
  if (recommendedPair(result))
    appendPlanMap(html, "Where the recommended pair strays", result.recommendedRows, run.limits,
                  {});
  out.write(html);
  writeGrid(run, result, out);
  html.clear();
  appendTradeoff(html, run, result);
  appendHowToRead(html, run);
  html += "</body>\n</html>\n";
  out.write(html);
}
