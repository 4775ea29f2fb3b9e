// Reading the report's options from the front of its command line.
#include "reportOptions.h"

#include "VelDouble.h"
#include "thinningRun.h"

#include <optional>

namespace {
constexpr std::string_view csvOption = "--csv";

// Each limit kind's option name is compared with the text; a name that matches none gives no kind.
std::optional<LimitKind> limitOf(std::string_view option) {
  for (LimitKind kind : {LimitKind::deviation, LimitKind::rise, LimitKind::points})
    if (limitOption(kind) == option)
      return kind;
  return std::nullopt;
}

bool isKnownOption(std::string_view name) {
  return name == csvOption || limitOf(name).has_value();
}

bool readLimit(std::string_view text, Limit &limit) {
  VelDouble value;
  // The plain-number check runs first, and a nonzero result from set is also rejected.
  if (!isPlainNumber(text) || value.set(text) != 0)
    return false;
  limit.given = true;
  limit.value = value;
  limit.text = text;
  return true;
}
} // namespace

std::optional<ReportOptions> readReportOptions(std::span<const char *const> args,
                                               std::string_view usageArguments,
                                               std::ostream &diagnostics) {
  // With no arguments at all, a fixed program name is used in the usage message.
  std::string_view program = args.empty() ? std::string_view("Vavozazuza-report") : args[0];
  auto usage = [&] {
    reportFailure(diagnostics, "USAGE: ", program, usageArguments);
    return std::nullopt;
  };
  ReportOptions options;
  options.arguments.push_back(args.empty() ? "Vavozazuza-report" : args[0]);
  std::size_t i = 1;
  for (; i < args.size(); ++i) {
    std::string_view argument = args[i];
    // Options stop here. --help and --version are left for the second loop, which passes them on
    // among the arguments.
    if (!argument.starts_with("--") || argument == "--help" || argument == "--version")
      break;
    // "--name=value", or "--name" and the next argument as its value.
    std::size_t equals = argument.find('=');
    // With no '=', find returns npos, so the whole argument is the name.
    std::string_view name = argument.substr(0, equals);
    if (!isKnownOption(name))
      return usage();
    const char *value = nullptr;
    if (equals != std::string_view::npos)
      value = args[i] + equals + 1;
    else if (i + 1 < args.size())
      value = args[++i];
    else
      return usage();
    if (name == csvOption) {
      options.csvPath = value;
      continue;
    }
    // limitOf cannot be empty here, because the name is known and is not --csv.
    if (!readLimit(value, options.limits[*limitOf(name)])) {
      reportFailure(diagnostics, "The value of ", name, " must be a number.");
      return std::nullopt;
    }
  }
  // An option among the positional arguments was meant to come before them.
  for (; i < args.size(); ++i) {
    std::string_view argument = args[i];
    // A known option after a positional argument, for example "in.txt --csv out.csv", gets the
    // usage message.
    if (isKnownOption(argument.substr(0, argument.find('='))))
      return usage();
    options.arguments.push_back(args[i]);
  }
  return options;
}
