// Reading a file through the filter with nothing but an observer.
#include "readPass.h"
#include "filterLines.h"

#include "FileDescriptor.h"
#include "LineReader.h"
#include "LineWriter.h"
#include "messages.h"
#include "platform.h"

RunStatus readPass(const char *inputPath, const ThinningRules &rules,
                   const SectionObserver &observer, std::ostream &diagnostics) {
  FileDescriptor input(openForReading(inputPath));
  // A directory is refused with the same message as a path that cannot be opened.
  if (!input.isOpen() || isDirectory(input.get())) {
    reportFailure(diagnostics, "Cannot open ", inputPath, " for input.");
    return RunStatus::readFailure;
  }
  LineReader in(input.get());
  LineWriter discarded = LineWriter::discarding();
  // The discarding writer takes the thinned lines, so only the observer sees the run.
  RunStatus run = filterGuarded(in, discarded, rules, diagnostics, &observer);
  // Only read and allocation failures get a message here; a stopped or complete pass returns its
  // status silently.
  if (run == RunStatus::readFailure)
    reportFailure(diagnostics, "Cannot read from ", inputPath, ".");
  if (run == RunStatus::allocationFailure)
    reportFailure(diagnostics, "Memory allocation failure.");
  return run;
}
