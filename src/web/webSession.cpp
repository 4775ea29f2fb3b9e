// The browser page's requests, each guarded so that exhausted memory and every other failure end
// in a message, never in an abort.
#include "webSession.h"

#include "LineWriter.h"
#include "commandLine.h"
#include "csvTable.h"
#include "exhaustedMemory.h"
#include "geoJson.h"
#include "htmlPage.h"
#include "jsonText.h"
#include "messageLog.h"
#include "readPass.h"
#include "reportJson.h"
#include "svgPlot.h"
#include "sweepAccumulator.h"
#include "sweepRecommendation.h"
#include "thinningRun.h"

#include <functional>
#include <new>

namespace {
// Answers for requests that the kept state cannot serve, given before any file is read.
constexpr std::string_view nothingThinned = "No file has been thinned yet.";
constexpr std::string_view noSuchRow = "There is no such cross-section in the last run.";
constexpr std::string_view nothingToDraw = "This cross-section has no surface points to draw.";
constexpr std::string_view tooLarge =
    "The coordinates of this cross-section are too large to be drawn.";

// The diagnostics as one text, without the newline that ends the last line.
std::string messageOf(const MessageLog &log) {
  // Only one trailing newline goes: "a\nb\n" becomes "a\nb".
  std::string text = log.text();
  if (text.ends_with('\n'))
    text.pop_back();
  return text;
}

// A JSON reply {"ok", "message", ...}: `members` appends the rest, each after a comma. Memory
// that runs out while it is written leaves the reply with that message alone.
WebReply jsonReply(bool ok, const std::string &message,
                   const std::function<void(std::string &out)> &members) {
  WebReply reply;
  reply.ok = ok;
  // Each call to `write` builds the whole text from the start, so the second call replaces
  // whatever the first left half written.
  auto write = [&](bool withMembers, std::string_view text) {
    reply.text = "{\"ok\":";
    appendJsonBool(reply.text, reply.ok);
    reply.text += ",\"message\":";
    appendJsonString(reply.text, text);
    if (withMembers && members) {
      reply.text += ',';
      members(reply.text);
    }
    reply.text += '}';
  };
  // When memory ran out, the half-built reply is released first, and the short reply without
  // members is written after it.
  if (completesInMemory([&] { write(true, message); }))
    return reply;
  reply = WebReply();
  write(false, "Memory allocation failure.");
  return reply;
}

// Bytes for a download, or the message of what stopped them.
WebReply bytesReply(const std::function<void(LineWriter &out)> &write) {
  WebReply reply;
  MessageLog log;
  // The guard gives the lambda's 0 only when writing and flushing finished.
  reply.ok = runGuarded(log, [&] {
               LineWriter out(reply.text);
               write(out);
               out.flush();
               return 0;
             }) == 0;
  // On failure the log's message replaces whatever bytes were written.
  if (!reply.ok)
    reply.text = messageOf(log);
  return reply;
}

// Reads a setting's text into `request` as the report reads its option `name`; an empty one is not
// given. False after a message.
bool readSetting(ThinRequest &request, std::string_view name, const std::string &text,
                 std::ostream &diagnostics) {
  // An empty text skips the reader and counts as accepted.
  return text.empty() || readOption(request, name, text.c_str(), diagnostics);
}
} // namespace

std::unique_ptr<PageRequest> readPageRequest(const PageSettings &settings,
                                             std::string_view inputPath,
                                             std::string_view outputPath, bool sweep,
                                             std::ostream &diagnostics) {
  // The request is allocated and never copied or moved, so the `c_str()` pointers into its own
  // strings stay valid while it lives.
  auto page = std::make_unique<PageRequest>();
  page->settings = settings;
  page->inputPath = inputPath;
  page->outputPath = outputPath;
  // The texts no longer move: the request points into them.
  const PageSettings &texts = page->settings;
  ThinRequest &request = page->request;
  request.program = sweep ? ProgramKind::sweep : ProgramKind::report;
  // The messages use the report's name for a thin and for a sweep alike.
  request.programName = programName(ProgramKind::report);
  request.inputPath = page->inputPath.c_str();
  request.outputPath = page->outputPath.c_str();
  // The limits are read in this order, and the first one refused stops the reading, so the later
  // ones are not checked.
  if (!readSetting(request, limitOption(LimitKind::deviation), texts.maxDeviation, diagnostics) ||
      !readSetting(request, limitOption(LimitKind::rise), texts.maxRise, diagnostics) ||
      !readSetting(request, limitOption(LimitKind::points), texts.maxPoints, diagnostics))
    return nullptr;
  // A sweep returns before any tolerance is read, so the tolerance texts are not used.
  if (sweep) {
    makeSweep(request);
    return page;
  }
  // A slope given alone follows the default distance, as it would on a command line.
  if (!texts.distance.empty() || !texts.slope.empty())
    request.distanceArgument =
        texts.distance.empty() ? defaultDistanceText.data() : texts.distance.c_str();
  if (!texts.slope.empty())
    request.slopeArgument = texts.slope.c_str();
  if (!readTolerances(request, diagnostics))
    return nullptr;
  return page;
}

WebReply WebSession::thin(std::string_view inputPath, std::string_view inputName,
                          std::string_view outputPath, const PageSettings &settings) {
  // Everything from the last thin goes first, so a refused request leaves no old rows, plots or
  // settings behind.
  request_.reset();
  data_ = ReportData();
  plots_.clear();
  extraPlot_.reset();
  incomplete_ = false;
  MessageLog log;
  int status = runGuarded(log, [&] {
    // The name is copied inside the guard, since the copy may allocate.
    inputName_ = inputName;
    request_ = readPageRequest(settings, inputPath, outputPath, false, log);
    if (!request_)
      return failureStatus;
    const ThinRequest &request = request_->request;
    data_.limits = request.limits;
    SectionObserver observer;
    // The reader's guard ends the run on std::bad_alloc, with the one message.
    observer.crossSection = [this](const FinishedCrossSection &crossSection) {
      if (!completesInMemory([&] { noteCrossSection(data_, crossSection); }))
        throw std::bad_alloc();
      return Reading::goOn;
    };
    StandardStreams streams{-1, -1, log};
    RunFiles files;
    if (!openRunInput(request, streams, files) || !openRunOutput(request, streams, files))
      return failureStatus;
    // One pass on this thread writes the filter's bytes, checked against the point limit as the
    // filter checks them.
    LineWriter output(files.output.get());
    OverLimitSections overLimit;
    // Over-limit sections are counted only when a point limit was set.
    OverLimitSections *counted = request.rules.maxPoints > 0 ? &overLimit : nullptr;
    RunStatus run = thinHere(request, files, output, true, streams, observer, counted);
    // The three endings run in this order even after a failed run, each adding its own message to
    // the log.
    endInput(run, request, files, log);
    bool beyond = reportOverLimit(run, overLimit, request, log);
    bool written = closeRunOutput(output, request, files, log);
    // Plots are kept for the worst rows, worst first.
    plots_ = worstFirst(data_.worst);
    return exitStatus(run != RunStatus::complete || !written, beyond);
  });
  // Only `failureStatus` marks the reply not ok; a run that finished with sections beyond the
  // limits still answers ok.
  incomplete_ = status == failureStatus;
  // A run that failed before its first row, as on a mistyped tolerance, leaves nothing to show.
  if (incomplete_ && data_.rows.empty())
    request_.reset();
  return jsonReply(status != failureStatus, messageOf(log), [&](std::string &out) {
    appendReportMembers(out, data_.rows, data_.limits, plots_, incomplete_);
  });
}

WebReply WebSession::csv() const {
  if (!request_)
    return {false, std::string(nothingThinned)};
  return bytesReply([&](LineWriter &out) { writeCsv(data_.rows, out); });
}

WebReply WebSession::page() const {
  if (!request_)
    return {false, std::string(nothingThinned)};
  return bytesReply([&](LineWriter &out) {
    ReportRun run;
    run.inputName = inputName_;
    run.distanceText = request_->request.rules.distanceText;
    run.slopeText = request_->request.rules.slopeText;
    run.limits = data_.limits;
    run.incomplete = incomplete_;
    writePage(run, data_.rows, plots_, out);
  });
}

// The kept plots are searched first, then the one drawn on request; null when neither holds this
// row.
const SectionPlot *WebSession::heldPlot(std::size_t row) const {
  for (const SectionPlot &plot : plots_)
    if (plot.row == row)
      return &plot;
  if (extraPlot_ && extraPlot_->row == row)
    return &*extraPlot_;
  return nullptr;
}

// These are the same checks `plot()` makes before it reads the file.
bool WebSession::needsFile(std::size_t row) const {
  return request_ && row < data_.rows.size() && data_.rows[row].figures.points > 0 &&
         heldPlot(row) == nullptr;
}

std::optional<SectionPlot> WebSession::drawAgain(std::size_t row, std::string_view inputPath,
                                                 std::ostream &diagnostics) const {
  std::string path(inputPath);
  std::optional<SectionPlot> drawn;
  std::size_t index = 0;
  std::vector<double> stations;
  std::vector<double> deviations;
  SectionObserver observer;
  // The plot is made as the report makes the plots it keeps; the rest of the file has nothing
  // for it.
  observer.crossSection = [&](const FinishedCrossSection &crossSection) {
    // `index` counts only cross-sections that make rows, so it follows the row numbers: row 2 is
    // the third such cross-section.
    if (!makesRow(crossSection) || index++ != row)
      return Reading::goOn;
    if (!completesInMemory([&] {
          computeStations(crossSection.points, stations);
          ProfileFigures figures = measureProfile(crossSection.points, stations, true, &deviations);
          SectionPlot &plot = drawn.emplace();
          plot.row = row;
          plot.beyond = data_.rows[row].beyond != 0;
          plot.severity = plotSeverity(figures.maxDeviation);
          fillPlot(crossSection.points, stations, deviations, figures, plot);
        }))
      throw std::bad_alloc();
    // Stopping at the one row wanted leaves the rest of the file unread.
    return Reading::stop;
  };
  // The same rules as the thin, so the cross-sections that make rows are the same ones.
  RunStatus pass = readPass(path.c_str(), request_->request.rules, observer, diagnostics);
  // `stopped` means the row was found; a complete pass means the file ended before it. Other
  // statuses already have readPass's message.
  if (pass == RunStatus::stopped)
    return drawn;
  if (pass == RunStatus::complete)
    reportFailure(diagnostics, "The file no longer holds this cross-section.");
  return std::nullopt;
}

WebReply WebSession::plot(std::size_t row, std::string_view inputPath) {
  if (!request_)
    return jsonReply(false, std::string(nothingThinned), nullptr);
  if (row >= data_.rows.size())
    return jsonReply(false, std::string(noSuchRow), nullptr);
  const SectionRow &section = data_.rows[row];
  if (section.figures.points == 0)
    return jsonReply(false, std::string(nothingToDraw), nullptr);
  MessageLog log;
  std::string svg;
  int status = runGuarded(log, [&] {
    const SectionPlot *plot = heldPlot(row);
    if (plot == nullptr) {
      // Only one extra plot is kept, and it is cleared before drawing, so a failed draw leaves
      // none.
      extraPlot_.reset();
      extraPlot_ = drawAgain(row, inputPath, log);
      if (!extraPlot_)
        return 1;
      plot = &*extraPlot_;
    }
    // Coordinates too large to draw are refused with their own message.
    if (!isDrawable(section, *plot)) {
      reportFailure(log, tooLarge);
      return 1;
    }
    // The drawing is measured against the deviation limit.
    appendStandaloneSvg(svg, section, *plot, data_.limits[LimitKind::deviation]);
    return 0;
  });
  // The members are written even on failure, with an empty svg.
  return jsonReply(status == 0, messageOf(log), [&](std::string &out) {
    out += "\"row\":";
    out += std::to_string(row);
    out += ",\"svg\":";
    appendJsonString(out, svg);
  });
}

WebReply WebSession::sweep(std::string_view inputPath, std::string_view inputName,
                           const PageSettings &settings) const {
  MessageLog log;
  std::optional<SweepResult> result;
  SweepRun run;
  run.inputName = inputName;
  // The limits' texts stay in the request until the reply is written.
  std::unique_ptr<PageRequest> page;
  int status = runGuarded(log, [&] {
    // The output path is only carried in the request; the sweep just reads the input.
    page = readPageRequest(settings, inputPath, "sweep.html", true, log);
    if (!page)
      return failureStatus;
    const ThinRequest &request = page->request;
    SweepAccumulator sweep(request.distances, request.slopes, request.limits,
                           request.rules.maxPoints);
    SectionObserver observer;
    // The reader's guard ends the run on std::bad_alloc, with the one message.
    observer.crossSection = [&sweep](const FinishedCrossSection &crossSection) {
      // Only cross-sections that make rows go into the sweep, as they do in the report.
      if (makesRow(crossSection))
        sweep.add(crossSection.points, crossSection.unreadableLines);
      return Reading::goOn;
    };
    run.limits = request.limits;
    RunStatus pass = readPass(request.inputPath, request.rules, observer, log);
    // Any ending other than `complete` makes the sweep incomplete, and then no pair is
    // recommended.
    run.incomplete = pass != RunStatus::complete;
    result = sweep.result();
    if (!run.incomplete)
      result->recommended = recommendPair(result->pairs, run.limits.any());
    return run.incomplete ? 1 : 0;
  });
  // No result means the settings were refused or the run failed before a result was made; the
  // reply then has no sweep members.
  if (!result)
    return jsonReply(false, messageOf(log), nullptr);
  return jsonReply(status == 0, messageOf(log),
                   [&](std::string &out) { appendSweepMembers(out, *result, run); });
}
