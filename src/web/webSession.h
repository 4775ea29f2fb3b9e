// What the browser page's worker asks of the core, and what the core keeps between requests:
// the last thin's rows, its plots and its settings. One pass over the file writes the thinned
// lines exactly as the filter writes them and collects exactly the report's figures; the CSV,
// the page and the plots then come from what was kept, never from the file held in memory.
#pragma once

#include "plotData.h"
#include "reportData.h"
#include "thinRequest.h"

#include <cstddef>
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

// The page's settings and the request read from them, whose texts point into the settings: kept
// together, never copied.
struct PageRequest {
  PageSettings settings;
  std::string inputPath;
  std::string outputPath;
  ThinRequest request;

  PageRequest() = default;
  PageRequest(const PageRequest &) = delete;
  PageRequest &operator=(const PageRequest &) = delete;
};

// Reads the settings into a request by the report's own readers and messages: the limits, then
// (but for a sweep, which takes no tolerances and tries the default lists) the tolerances; a
// slope without a distance comes after the default distance, as on a command line. Nothing after
// writing the message to `diagnostics`.
std::unique_ptr<PageRequest> readPageRequest(const PageSettings &settings,
                                             std::string_view inputPath,
                                             std::string_view outputPath, bool sweep,
                                             std::ostream &diagnostics);

// A request's answer: a JSON object with "ok" and "message" among its members, or for the CSV
// and the page their bytes (ok) or the message (not ok).
struct WebReply {
  bool ok = false;
  std::string text;
};

class WebSession {
public:
  // Thins `inputPath` into `outputPath` as `Vavozazuza [--max-points N] infile outfile
  // [distance] [slope]` would, and keeps the report that `Vavozazuza-report [limits] ...` would
  // make of the same run; `inputName` is the name the page shows. The reply holds "ok",
  // "message" (the programs' diagnostics, "" when none) and the report's members
  // (appendReportMembers). A run that fails keeps the rows read before it failed.
  WebReply thin(std::string_view inputPath, std::string_view inputName, std::string_view outputPath,
                const PageSettings &settings);
  // The last thin's CSV, exactly as the report writes it.
  WebReply csv() const;
  // The last thin's report page, exactly as the report writes it but for the name it shows.
  WebReply page() const;
  // Whether plot() needs the file to answer for `row`: a row of the last thin with points,
  // whose plot is not at hand.
  bool needsFile(std::size_t row) const;
  // The SVG drawing of a row of the last thin, as the report page draws it: {"ok", "message",
  // "row", "svg"}. A row whose plot is not held is drawn from `inputPath`, read again with the
  // same settings.
  WebReply plot(std::size_t row, std::string_view inputPath);
  // The report's sweep of `inputPath` with its default lists, under the settings' limits and
  // point limit: {"ok", "message"} and the sweep's members (appendSweepMembers).
  WebReply sweep(std::string_view inputPath, std::string_view inputName,
                 const PageSettings &settings) const;

private:
  const SectionPlot *heldPlot(std::size_t row) const;
  std::optional<SectionPlot> drawAgain(std::size_t row, std::string_view inputPath,
                                       std::ostream &diagnostics) const;

  std::unique_ptr<PageRequest> request_; // of the last thin that was accepted
  std::string inputName_;
  ReportData data_;
  std::vector<SectionPlot> plots_;       // worst first
  std::optional<SectionPlot> extraPlot_; // the last one drawn on request
  bool incomplete_ = false;
};
