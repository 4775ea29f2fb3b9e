// The line grammar: lines outside a section are copied, and each section goes through a
// SectionReader.
#include "lineFilter.h"

#include "extractKey.h"
#include "sectionReader.h"

#include <cstddef>

LineFilter::LineFilter(LineWriter &out, const ThinningRules &rules, std::ostream &diagnostics,
                       const SectionObserver *observer, OverLimitSections *overLimit,
                       std::string_view stableLines, bool inSection)
    : out_(out), rules_(rules), diagnostics_(diagnostics), observer_(observer),
      overLimit_(overLimit), stableLines_(stableLines) {
  // Starts as if a section's opening line had already been read, so the first line given goes to a
  // SectionReader.
  if (inSection)
    section_ = openSection();
}

std::unique_ptr<SectionReader> LineFilter::openSection() const {
  return std::make_unique<SectionReader>(out_, rules_, diagnostics_, observer_, overLimit_,
                                         stableLines_);
}

LineFilter::~LineFilter() = default;

std::size_t LineFilter::finished() const {
  // Adds the count of the section still open to the counts of the sections already ended.
  return finishedBefore_ + (section_ ? section_->finished() : 0);
}

RunStatus LineFilter::line(std::string_view line) {
  if (!section_) {
    // Outside a section the line is written before its key is checked, so the BEGINCROSS-SECTIONS
    // line itself is copied and the reader gets only the lines after it.
    out_.writeLine(line);
    if (out_.failed())
      return RunStatus::writeFailure;
    if (keyIs(line, "BEGINCROSS-SECTIONS"))
      section_ = openSection();
    return RunStatus::complete;
  }
  // Inside a section, a failure left by the previous write is reported before this line reaches
  // the reader.
  if (out_.failed())
    return RunStatus::writeFailure;
  switch (section_->line(line)) {
  case SectionReader::Step::more:
    break;
  case SectionReader::Step::ended:
    // The ended section's count is added before its reader is destroyed, so finished() keeps it.
    finishedBefore_ += section_->finished();
    section_.reset();
    break;
  case SectionReader::Step::allocationFailure:
    return RunStatus::allocationFailure;
  case SectionReader::Step::stopped:
    return RunStatus::stopped;
  }
  return RunStatus::complete;
}

std::size_t LineFilter::plainSurfaceLines(std::string_view text, RunStatus &status) {
  status = RunStatus::complete;
  // A failed output is seen before the next line, line by line.
  if (!section_ || out_.failed())
    return 0;
  bool failed = false;
  std::size_t used = section_->plainSurfaceLines(text, failed);
  if (failed)
    status = RunStatus::allocationFailure;
  return used;
}

RunStatus LineFilter::endOfInput() {
  // With no open section, or one that ends without a stop, the end of input is complete.
  if (section_ && section_->endOfInput() == SectionReader::Step::stopped)
    return RunStatus::stopped;
  return RunStatus::complete;
}
