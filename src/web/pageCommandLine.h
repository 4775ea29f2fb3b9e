// The browser page's settings as the report program's command line: the page's texts become the
// arguments the programs would be given, so that they are read, and refused, by the programs'
// own rules and messages.
#pragma once

#include "reportOptions.h"
#include "thinningRules.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts as typed on the page; an empty one is not given.
struct PageSettings {
  std::string distance;
  std::string slope;
  std::string maxPoints; // the filter's point limit and the report's alike
  std::string maxDeviation;
  std::string maxRise;
};

// The arguments of `Vavozazuza-report [--sweep] [limits] infile outfile [distance] [slope]`, and
// the options read from them, whose texts point into the arguments: kept together, never
// copied.
class PageCommandLine {
public:
  // Reads the settings as the report reads its command line; nothing after writing the
  // programs' message to `diagnostics`. A sweep takes no tolerances. A slope without a distance
  // comes after the default distance, as on a command line.
  static std::unique_ptr<PageCommandLine> read(const PageSettings &settings,
                                               std::string_view inputPath,
                                               std::string_view outputPath, bool sweep,
                                               std::ostream &diagnostics);

  PageCommandLine(const PageCommandLine &) = delete;
  PageCommandLine &operator=(const PageCommandLine &) = delete;

  const ReportOptions &options() const { return options_; }
  // The tolerances as the run reads them: as given without blanks around them, or their
  // defaults.
  std::string_view distanceText() const;
  std::string_view slopeText() const;
  // What the run thins by: the tolerances read as the filter reads them, and the point limit.
  ThinningRules rules() const;

private:
  PageCommandLine() = default;

  std::vector<std::string> words_;
  std::vector<const char *> arguments_;
  ReportOptions options_;
};
