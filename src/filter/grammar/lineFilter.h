// The line grammar of a whole geometry file: the input is copied to the output line by line,
// and each cross-section section is handed to the cross-section reader.
#pragma once

#include "LineWriter.h"
#include "overLimitSections.h"
#include "runStatus.h"
#include "sectionObserver.h"
#include "thinningRules.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string_view>

class SectionReader;

// The whole file's grammar, fed one line at a time: lines outside a section are copied, and
// each section (opened by a line whose keyword is BEGINCROSS-SECTIONS) goes through a
// SectionReader. `observer`, `overLimit` and `stableLines` are as for SectionReader.
class LineFilter {
public:
  LineFilter(LineWriter &out, const ThinningRules &rules, std::ostream &diagnostics,
             const SectionObserver *observer = nullptr, OverLimitSections *overLimit = nullptr,
             std::string_view stableLines = {}, bool inSection = false);
  LineFilter(const LineFilter &) = delete;
  LineFilter &operator=(const LineFilter &) = delete;
  ~LineFilter();

  // Handles one line. Not complete when the run must end: the output failed (inside a section
  // this is seen before the line is handled, outside just after it is written), memory ran
  // out, or the observer stopped the run at the cross-section the line finished.
  RunStatus line(std::string_view line);
  // Handles the plain surface point lines at the start of `text`, each with its newline, as
  // line() would one by one (SectionReader::plainSurfaceLines); returns how many bytes, and
  // sets `status` to what the run's next step is.
  std::size_t plainSurfaceLines(std::string_view text, RunStatus &status);
  // The input ended: finishes a cross-section left open. Complete, or stopped by the observer
  // at that cross-section.
  RunStatus endOfInput();
  bool inSection() const { return section_ != nullptr; }
  // Cross-sections finished so far.
  std::size_t finished() const;

private:
  std::unique_ptr<SectionReader> openSection() const;

  LineWriter &out_;
  ThinningRules rules_;
  std::ostream &diagnostics_;
  const SectionObserver *observer_;
  OverLimitSections *overLimit_;
  std::string_view stableLines_;
  std::unique_ptr<SectionReader> section_;
  std::size_t finishedBefore_ = 0; // by the sections already ended
};
