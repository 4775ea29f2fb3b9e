// Reading one section through a SectionReader.
#include "procXsects.h"

#include "sectionReader.h"

#include <string_view>

RunStatus procXsects(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                     std::ostream &diagnostics, const SectionObserver *observer) {
  // Built without overLimit or stableLines, so the reader copies every surface line it stores and
  // counts no cross-sections.
  SectionReader reader(out, {distance, slope}, diagnostics, observer);
  std::string_view line;
  while (in.readLine(line)) {
    // Checked before each line is handled, like LineFilter inside a section.
    if (out.failed())
      return RunStatus::writeFailure;
    switch (reader.line(line)) {
    case SectionReader::Step::more:
      break;
    case SectionReader::Step::ended:
      return RunStatus::complete;
    case SectionReader::Step::allocationFailure:
      return RunStatus::allocationFailure;
    case SectionReader::Step::stopped:
      return RunStatus::stopped;
    }
  }
  // A read error is told apart from a plain end of input before any open cross-section is
  // finished.
  if (in.failed())
    return RunStatus::readFailure;
  // endOfInput gives ended or stopped; ended becomes complete.
  if (reader.endOfInput() == SectionReader::Step::stopped)
    return RunStatus::stopped;
  return RunStatus::complete;
}
