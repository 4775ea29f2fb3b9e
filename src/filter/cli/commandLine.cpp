// The one reader of both programs' command lines, and the option readers the page shares.
#include "commandLine.h"

#include "argumentText.h"
#include "messages.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace {
constexpr std::string_view csvOption = "--csv";
constexpr std::string_view geoJsonOption = "--geojson";
constexpr std::string_view crsOption = "--crs";
constexpr std::string_view sweepOption = "--sweep";
constexpr std::string_view distancesOption = "--distances";
constexpr std::string_view slopesOption = "--slopes";

constexpr std::string_view filterUsage = " infile outfile [distance] [slope]";
constexpr std::string_view reportUsage =
    " [--sweep [--distances LIST] [--slopes LIST]] [--max-deviation D] [--max-rise H] "
    "[--max-points N] [--csv FILE] [--geojson FILE [--crs CODE]] infile report.html [distance] "
    "[slope]";

// Each kind is tried in turn against the option name limitOption gives for it; these three kinds
// are the only limits the report reads.
std::optional<LimitKind> limitOf(std::string_view option) {
  for (LimitKind kind : {LimitKind::deviation, LimitKind::rise, LimitKind::points})
    if (limitOption(kind) == option)
      return kind;
  return std::nullopt;
}

bool isKnownOption(std::string_view name) {
  return name == csvOption || name == geoJsonOption || name == crsOption || name == sweepOption ||
         name == distancesOption || name == slopesOption || limitOf(name).has_value();
}

// A sign is refused here, since isPlainNumber takes only digits and one point. So is a text for
// which set returns anything but 0.
std::optional<double> readNumber(std::string_view text) {
  VelDouble value;
  if (!isPlainNumber(text) || value.set(text) != 0)
    return std::nullopt;
  return static_cast<double>(value);
}

// The point limit is the filter's: a whole number of at least 2, which the run fits under and
// the report accepts a cross-section by.
bool readPointLimitInto(ThinRequest &request, std::string_view text) {
  std::optional<std::size_t> maxPoints = readPointLimit(text);
  if (!maxPoints)
    return false;
  request.rules.maxPoints = *maxPoints;
  // The limit is kept twice: as the rule the run fits under, and as the report's limit with the
  // argument's own text. "12" gives maxPoints 12 and the limit 12.0 with text "12".
  request.limits[LimitKind::points] = {true, static_cast<double>(*maxPoints), text};
  return true;
}

bool readLimit(std::string_view text, Limit &limit) {
  std::optional<double> value = readNumber(text);
  if (!value)
    return false;
  limit = {true, *value, text};
  return true;
}

// Sets `tolerance` and its text from an optional argument; false when it is not a number.
bool readTolerance(const char *argument, VelDouble &tolerance, std::string_view &text) {
  // Unlike list items and limits, a tolerance may have a sign and blanks around it. The stored
  // text has the blanks taken off, so " 0.5 " keeps "0.5".
  if (!isToleranceText(argument) || tolerance.set(std::string_view(argument)) != 0)
    return false;
  text = withoutBlanks(argument);
  return true;
}

// Writes the usage message; always nothing.
std::nullopt_t usage(const ThinRequest &request, std::ostream &diagnostics) {
  reportFailure(diagnostics, "USAGE: ", request.programName, usageArguments(request.program));
  return std::nullopt;
}

// A second value would silently replace the first: the option is refused instead. Always nothing.
std::nullopt_t givenTwice(std::string_view name, std::ostream &diagnostics) {
  reportFailure(diagnostics, name, " was given twice.");
  return std::nullopt;
}

// The option's name as typed, before any "=".
std::string_view optionName(std::string_view argument) {
  return argument.substr(0, argument.find('='));
}

// The filter's one option, `--max-points N` or `--max-points=N`, and only as the first argument.
// Returns where the positional arguments begin; nothing after its message.
std::optional<std::size_t> readFilterOption(std::span<const char *const> args, ThinRequest &request,
                                            std::ostream &diagnostics) {
  // With nothing after the program name the positional arguments begin at 1, and readCommandLine's
  // count check then gives the usage message.
  if (args.size() < 2)
    return 1;
  std::string_view option = args[1];
  const char *value = nullptr;
  std::size_t next = 2;
  if (option == maxPointsOption) {
    // The value is the next argument, so the positional arguments start one further on; when there
    // is none, value stays null and the message below is written.
    next = 3;
    if (args.size() > 2)
      value = args[2];
  } else if (option.starts_with(maxPointsOption) && option[maxPointsOption.size()] == '=') {
    // The first branch took the exact name, so this option is longer than it and the character
    // after the name exists. For "--max-points=5" the value is "5".
    value = args[1] + maxPointsOption.size() + 1;
  } else {
    return 1;
  }
  if (value == nullptr || !readPointLimitInto(request, value)) {
    reportFailure(diagnostics, maxPointsMessage);
    return std::nullopt;
  }
  // Only the argument right after the option is checked for a repeat: "--max-points 5
  // --max-points=6" is refused here.
  if (next < args.size() && optionName(args[next]) == maxPointsOption)
    return givenTwice(maxPointsOption, diagnostics);
  return next;
}

// The report's options, up to the first argument that does not begin with "--", or to --help or
// --version, which are left to the positional arguments. Returns where those begin, having
// checked that no option stands among them; nothing after a message.
std::optional<std::size_t> readReportOptions(std::span<const char *const> args,
                                             ThinRequest &request, std::ostream &diagnostics) {
  bool listGiven = false;
  std::vector<std::string_view> given;
  std::size_t i = 1;
  for (; i < args.size(); ++i) {
    std::string_view argument = args[i];
    if (!argument.starts_with("--") || argument == "--help" || argument == "--version")
      break;
    // "--name=value", or "--name" and the next argument as its value.
    std::size_t equals = argument.find('=');
    std::string_view name = argument.substr(0, equals);
    // Unknown names, and --sweep given a value as in "--sweep=1", get the usage message.
    if (!isKnownOption(name) || (name == sweepOption && argument != sweepOption))
      return usage(request, diagnostics);
    // Repeats are found by name whatever the form, so "--csv=a --csv b" is refused.
    if (std::find(given.begin(), given.end(), name) != given.end())
      return givenTwice(name, diagnostics);
    given.push_back(name);
    // --sweep takes no value. It makes the request a sweep, which the list options are checked
    // against only after the loop, so their order among the options does not matter.
    if (name == sweepOption) {
      request.program = ProgramKind::sweep;
      continue;
    }
    const char *value = nullptr;
    if (equals != std::string_view::npos)
      value = args[i] + equals + 1;
    else if (i + 1 < args.size())
      value = args[++i];
    else
      return usage(request, diagnostics);
    if (!readOption(request, name, value, diagnostics))
      return std::nullopt;
    listGiven = listGiven || name == distancesOption || name == slopesOption;
  }
  bool sweep = request.program == ProgramKind::sweep;
  // The list options count only in a sweep, and --crs only with --geojson; either one alone gets
  // the usage message.
  if ((listGiven && !sweep) || (!request.crs.empty() && request.geoJsonPath == nullptr))
    return usage(request, diagnostics);
  // An option among the positional arguments was meant to come before them.
  for (std::size_t j = i; j < args.size(); ++j) {
    std::string_view argument = args[j];
    // A later argument whose name before "=" is a known option, as in "in report.html --csv f",
    // gets the usage message instead of being read as a file name or tolerance.
    if (isKnownOption(optionName(argument)))
      return usage(request, diagnostics);
  }
  return i;
}

// Only a single positional argument can ask a question; "in --help" asks none and is read as an
// ordinary command line.
Question questionOf(std::span<const char *const> positional) {
  if (positional.size() != 1)
    return Question::none;
  std::string_view argument = positional[0];
  if (argument == "--help")
    return Question::help;
  return argument == "--version" ? Question::version : Question::none;
}
} // namespace

std::string_view programName(ProgramKind program) {
  return program == ProgramKind::filter ? "Vavozazuza" : "Vavozazuza-report";
}

std::string_view usageArguments(ProgramKind program) {
  return program == ProgramKind::filter ? filterUsage : reportUsage;
}

std::optional<ThinRequest> readCommandLine(std::span<const char *const> args, ProgramKind program,
                                           std::ostream &diagnostics) {
  ThinRequest request;
  request.program = program;
  // With an empty argument vector the program's own name is used in the messages.
  request.programName = args.empty() ? programName(program) : std::string_view(args[0]);
  std::optional<std::size_t> next = program == ProgramKind::filter
                                        ? readFilterOption(args, request, diagnostics)
                                        : readReportOptions(args, request, diagnostics);
  if (!next)
    return std::nullopt;
  std::span<const char *const> positional;
  if (*next < args.size())
    positional = args.subspan(*next);
  Question question = questionOf(positional);
  // A sweep tries its own tolerances: infile and the page, and nothing after them.
  bool sweep = request.program == ProgramKind::sweep;
  // This tests request.program, not `program`, because --sweep among the options has changed it. A
  // sweep that asks a question skips the count check.
  if (sweep && positional.size() != 2 && question == Question::none)
    return usage(request, diagnostics);
  // makeSweep runs even when a question is asked, so the request returned then carries the default
  // lists.
  if (sweep)
    makeSweep(request);
  request.question = question;
  if (question != Question::none)
    return request;
  // Two to four positional arguments: infile, outfile, then the optional distance and slope, kept
  // as the raw arguments.
  if (positional.size() < 2 || positional.size() > 4)
    return usage(request, diagnostics);
  request.inputPath = positional[0];
  request.outputPath = positional[1];
  if (positional.size() > 2)
    request.distanceArgument = positional[2];
  if (positional.size() > 3)
    request.slopeArgument = positional[3];
  // Only the report and the sweep read the tolerances here; the filter keeps its distance and
  // slope arguments unread. A sweep has exactly two positional arguments, so it has none to read.
  if (program != ProgramKind::filter && !readTolerances(request, diagnostics))
    return std::nullopt;
  return request;
}

bool readOption(ThinRequest &request, std::string_view name, const char *value,
                std::ostream &diagnostics) {
  if (name == csvOption || name == geoJsonOption) {
    (name == csvOption ? request.csvPath : request.geoJsonPath) = value;
    return true;
  }
  if (name == crsOption) {
    if (!isEpsgCode(value)) {
      reportFailure(diagnostics, crsMessage);
      return false;
    }
    request.crs = value;
    return true;
  }
  if (name == distancesOption || name == slopesOption) {
    std::optional<std::vector<ToleranceValue>> list = readToleranceList(value);
    if (!list) {
      reportFailure(diagnostics, "The value of ", name, " must be a list of numbers.");
      return false;
    }
    (name == distancesOption ? request.distances : request.slopes) = std::move(*list);
    return true;
  }
  if (name == maxPointsOption) {
    if (readPointLimitInto(request, value))
      return true;
    reportFailure(diagnostics, maxPointsMessage);
    return false;
  }
  // Any other name that reaches here must be a limit option, because limitOf is dereferenced
  // without a check. readReportOptions ensures this by refusing unknown names and never passing
  // --sweep.
  if (!readLimit(value, request.limits[*limitOf(name)])) {
    reportFailure(diagnostics, "The value of ", name, " must be a number.");
    return false;
  }
  return true;
}

// Distance is read before slope, so when both are bad only the distance message is written. An
// absent argument leaves its rule as it was.
bool readTolerances(ThinRequest &request, std::ostream &diagnostics) {
  ThinningRules &rules = request.rules;
  if (request.distanceArgument != nullptr &&
      !readTolerance(request.distanceArgument, rules.distance, rules.distanceText)) {
    reportFailure(diagnostics, "Distance tolerance must be a number.");
    return false;
  }
  if (request.slopeArgument != nullptr &&
      !readTolerance(request.slopeArgument, rules.slope, rules.slopeText)) {
    reportFailure(diagnostics, "Slope tolerance must be a number.");
    return false;
  }
  return true;
}

void makeSweep(ThinRequest &request) {
  request.program = ProgramKind::sweep;
  request.rules.thin = false;
  // Lists given by the options are kept; only an empty one takes the defaults. Their reading is
  // dereferenced without a check, so the defaults must read as lists.
  if (request.distances.empty())
    request.distances = *readToleranceList(defaultDistances);
  if (request.slopes.empty())
    request.slopes = *readToleranceList(defaultSlopes);
}

std::optional<std::vector<ToleranceValue>> readToleranceList(std::string_view text) {
  std::vector<ToleranceValue> list;
  for (;;) {
    std::size_t comma = text.find(',');
    // Items are split at each comma, with no blanks allowed. An empty item, as in "1,,2" or "1,",
    // is refused because isPlainNumber needs a digit.
    std::string_view item = text.substr(0, comma);
    std::optional<double> value = readNumber(item);
    if (!value)
      return std::nullopt;
    // Each value keeps its item's text, a view into `text`: "0.5,2" gives 0.5 with "0.5" and 2
    // with "2".
    list.push_back({*value, item});
    if (comma == std::string_view::npos)
      return list;
    text.remove_prefix(comma + 1);
  }
}
