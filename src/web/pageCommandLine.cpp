// Turning the page's settings into the report's command line.
#include "pageCommandLine.h"

#include "argumentText.h"
#include "reportProgram.h"
#include "thinningRun.h"

#include <memory>

namespace {
// An empty text adds nothing, so that setting is not given; otherwise the option and its text
// follow as two words, e.g. "--max-rise" then "0.5".
void addOption(std::vector<std::string> &words, std::string_view option, const std::string &text) {
  if (text.empty())
    return;
  words.emplace_back(option);
  words.push_back(text);
}

// The positional tolerance at `index` (3 or 4 after the program name), or the default text.
std::string_view positionalOr(const ReportOptions &options, std::size_t index,
                              std::string_view fallback) {
  // Fewer positional arguments than `index + 1` means that tolerance was not given, and its
  // default text stands in.
  if (options.arguments.size() <= index)
    return fallback;
  return withoutBlanks(options.arguments[index]);
}
} // namespace

std::unique_ptr<PageCommandLine> PageCommandLine::read(const PageSettings &settings,
                                                       std::string_view inputPath,
                                                       std::string_view outputPath, bool sweep,
                                                       std::ostream &diagnostics) {
  std::unique_ptr<PageCommandLine> line(new PageCommandLine);
  std::vector<std::string> &words = line->words_;
  // The program name comes first, as argument 0, so the reader sees the words exactly as the
  // report's own command line.
  words.emplace_back("Vavozazuza-report");
  // The sweep flag goes before the limits and the paths.
  if (sweep)
    words.emplace_back("--sweep");
  addOption(words, "--max-deviation", settings.maxDeviation);
  addOption(words, "--max-rise", settings.maxRise);
  addOption(words, maxPointsOption, settings.maxPoints);
  words.emplace_back(inputPath);
  words.emplace_back(outputPath);
  // Tolerances are positional, so a slope alone needs a distance before it: with distance "" and
  // slope "2" the words end "infile outfile <default distance> 2".
  if (!sweep && (!settings.distance.empty() || !settings.slope.empty()))
    words.push_back(settings.distance.empty() ? std::string(ThinningSettings{}.distanceText)
                                              : settings.distance);
  if (!sweep && !settings.slope.empty())
    words.push_back(settings.slope);
  // The words no longer move: their texts are the arguments.
  for (const std::string &word : words)
    line->arguments_.push_back(word.c_str());
  // On refused words the reader writes its message and gives nothing, and the whole line is
  // dropped.
  std::optional<ReportOptions> options =
      readReportOptions(line->arguments_, reportUsageArguments, diagnostics);
  if (!options)
    return nullptr;
  // The line stays where it was allocated, so the options' texts keep pointing into `arguments_`.
  line->options_ = std::move(*options);
  return line;
}

std::string_view PageCommandLine::distanceText() const {
  return positionalOr(options_, 3, ThinningSettings{}.distanceText);
}

std::string_view PageCommandLine::slopeText() const {
  return positionalOr(options_, 4, ThinningSettings{}.slopeText);
}

// A tolerance that was not given leaves the default rule of `ThinningRules`.
ThinningRules PageCommandLine::rules() const {
  ThinningRules rules;
  // Accepted already: set() reads them as the run did.
  if (options_.arguments.size() > 3)
    rules.distance.set(std::string_view(options_.arguments[3]));
  if (options_.arguments.size() > 4)
    rules.slope.set(std::string_view(options_.arguments[4]));
  // The point limit comes from the options, which have already checked it.
  rules.maxPoints = options_.maxPoints;
  return rules;
}
