// Reading the report's options from the front of its command line.
#include "reportOptions.h"

#include "VelDouble.h"
#include "geoJson.h"
#include "thinningRun.h"

#include <optional>

namespace {
constexpr std::string_view csvOption = "--csv";
constexpr std::string_view geoJsonOption = "--geojson";
constexpr std::string_view crsOption = "--crs";
constexpr std::string_view sweepOption = "--sweep";
constexpr std::string_view distancesOption = "--distances";
constexpr std::string_view slopesOption = "--slopes";

// Tries the three limit kinds in turn against the option text from limitOption; nothing for any
// other name.
std::optional<LimitKind> limitOf(std::string_view option) {
  for (LimitKind kind : {LimitKind::deviation, LimitKind::rise, LimitKind::points})
    if (limitOption(kind) == option)
      return kind;
  return std::nullopt;
}

// Callers pass only the part before any '=', so "--csv=out.csv" counts as known.
bool isKnownOption(std::string_view name) {
  return name == csvOption || name == geoJsonOption || name == crsOption || name == sweepOption ||
         name == distancesOption || name == slopesOption || limitOf(name).has_value();
}

// Text that isPlainNumber refuses is rejected before conversion, and a nonzero return from set
// counts as failure.
std::optional<double> readNumber(std::string_view text) {
  VelDouble value;
  if (!isPlainNumber(text) || value.set(text) != 0)
    return std::nullopt;
  return static_cast<double>(value);
}

// The point limit is the filter's: a whole number of at least 2, which the run fits under.
bool readPointLimitInto(ReportOptions &options, std::string_view text) {
  // The limit is recorded twice: as the count the run fits under and as the points acceptance
  // limit, with the argument's own text for messages.
  std::optional<std::size_t> maxPoints = readPointLimit(text);
  if (!maxPoints)
    return false;
  options.maxPoints = *maxPoints;
  options.limits[LimitKind::points] = {true, static_cast<double>(*maxPoints), text};
  return true;
}

// Leaves `limit` untouched when the text is not a number.
bool readLimit(std::string_view text, Limit &limit) {
  std::optional<double> value = readNumber(text);
  if (!value)
    return false;
  limit.given = true;
  limit.value = *value;
  limit.text = text;
  return true;
}

// Sets an option's value into `options`; false after a message.
bool setOption(ReportOptions &options, std::string_view name, const char *value,
               std::ostream &diagnostics) {
  if (name == csvOption) {
    options.csvPath = value;
    return true;
  }
  if (name == geoJsonOption) {
    options.geoJsonPath = value;
    return true;
  }
  if (name == crsOption) {
    if (!isEpsgCode(value)) {
      reportFailure(diagnostics, crsMessage);
      return false;
    }
    options.crs = value;
    return true;
  }
  if (name == distancesOption || name == slopesOption) {
    std::optional<std::vector<ToleranceValue>> list = readToleranceList(value);
    if (!list) {
      reportFailure(diagnostics, "The value of ", name, " must be a list of numbers.");
      return false;
    }
    (name == distancesOption ? options.distances : options.slopes) = std::move(*list);
    return true;
  }
  if (name == maxPointsOption) {
    if (readPointLimitInto(options, value))
      return true;
    reportFailure(diagnostics, maxPointsMessage);
    return false;
  }
  // Any name reaching here passed isKnownOption and was not handled above, so it is a limit option
  // and limitOf finds its kind.
  if (!readLimit(value, options.limits[*limitOf(name)])) {
    reportFailure(diagnostics, "The value of ", name, " must be a number.");
    return false;
  }
  return true;
}
} // namespace

std::optional<ReportOptions> readReportOptions(std::span<const char *const> args,
                                               std::string_view usageArguments,
                                               std::ostream &diagnostics) {
  std::string_view program = args.empty() ? std::string_view("Vavozazuza-report") : args[0];
  auto usage = [&] {
    reportFailure(diagnostics, "USAGE: ", program, usageArguments);
    return std::nullopt;
  };
  ReportOptions options;
  options.arguments.push_back(args.empty() ? "Vavozazuza-report" : args[0]);
  bool listGiven = false;
  std::size_t i = 1;
  // i outlives the loop: afterwards it indexes the first positional argument, or --help or
  // --version, which the second loop passes through.
  for (; i < args.size(); ++i) {
    std::string_view argument = args[i];
    if (!argument.starts_with("--") || argument == "--help" || argument == "--version")
      break;
    if (argument == sweepOption) {
      options.sweep = true;
      continue;
    }
    // "--name=value", or "--name" and the next argument as its value.
    std::size_t equals = argument.find('=');
    std::string_view name = argument.substr(0, equals);
    // A bare --sweep was handled above, so "--sweep=1" lands here and gets the usage message.
    if (!isKnownOption(name) || name == sweepOption)
      return usage();
    const char *value = nullptr;
    if (equals != std::string_view::npos)
      value = args[i] + equals + 1;
    else if (i + 1 < args.size())
      value = args[++i];
    else
      return usage();
    if (!setOption(options, name, value, diagnostics))
      return std::nullopt;
    // A list counts only once setOption accepted it; checking for --sweep waits until all options
    // are read, so --sweep may come after the list.
    listGiven = listGiven || name == distancesOption || name == slopesOption;
  }
  if ((listGiven && !options.sweep) || (!options.crs.empty() && options.geoJsonPath == nullptr))
    return usage();
  // An option among the positional arguments was meant to come before them.
  for (; i < args.size(); ++i) {
    std::string_view argument = args[i];
    // An argument without '=' is compared whole, so a bare "--csv" among the positional arguments
    // gets the usage message.
    if (isKnownOption(argument.substr(0, argument.find('='))))
      return usage();
    options.arguments.push_back(args[i]);
  }
  // Defaults fill only lists not given; the dereference relies on the constant default lists
  // reading as numbers.
  if (options.sweep && options.distances.empty())
    options.distances = *readToleranceList(defaultDistances);
  if (options.sweep && options.slopes.empty())
    options.slopes = *readToleranceList(defaultSlopes);
  return options;
}

std::optional<std::vector<ToleranceValue>> readToleranceList(std::string_view text) {
  std::vector<ToleranceValue> list;
  // Each item up to the next comma must read as a number or the whole list is refused; "0.5,1"
  // yields 0.5, then, with find giving npos, the rest "1" as the last item, each kept with its
  // text.
  for (;;) {
    std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    std::optional<double> value = readNumber(item);
    if (!value)
      return std::nullopt;
    list.push_back({*value, item});
    if (comma == std::string_view::npos)
      return list;
    text.remove_prefix(comma + 1);
  }
}
