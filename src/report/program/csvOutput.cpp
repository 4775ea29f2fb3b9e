// Opening and finishing the CSV file.
#include "csvOutput.h"

#include "thinningRun.h"

#include <ostream>

bool CsvOutput::onStandardOutput() const {
  return wanted() && isStandardStream(path_);
}

// The input and an existing page are refused before openOutput, so neither is truncated; a page
// that the open itself has just created is caught after it.
bool CsvOutput::open(int inputFd, const char *pagePath, const StandardStreams &streams) {
  std::ostream &diagnostics = streams.diagnostics;
  if (outputIsInput(inputFd, path_, streams)) {
    reportFailure(diagnostics, "Cannot open ", path_, " for output: it is the input file.");
    return false;
  }
  if (isPage(pagePath)) {
    reportFailure(diagnostics, "Cannot open ", path_, " for output: it is the page.");
    return false;
  }
  file_ = openOutput(path_, streams);
  if (!file_.isOpen()) {
    reportFailure(diagnostics, "Cannot open ", path_, " for output.");
    return false;
  }
  // A page that did not exist before can only be recognised once the CSV has created it.
  if (!isStandardStream(pagePath) && isSameRegularFile(file_.get(), pagePath)) {
    reportFailure(diagnostics, "Cannot open ", path_, " for output: it is the page.");
    return false;
  }
  return true;
}

// With exactly one of the two on standard output they are taken as different, so the result is
// false.
bool CsvOutput::isPage(const char *pagePath) const {
  if (isStandardStream(path_) || isStandardStream(pagePath))
    return isStandardStream(path_) && isStandardStream(pagePath);
  return isSameRegularFile(path_, pagePath);
}

LineWriter CsvOutput::writer() const {
  // Without an open file, as when no CSV is wanted, writes go nowhere, so callers may write
  // unconditionally.
  return file_.isOpen() ? LineWriter(file_.get()) : LineWriter::discarding();
}

bool CsvOutput::finish(LineWriter &writer, std::ostream &diagnostics) {
  if (!file_.isOpen())
    return true;
  bool written = writer.flush();
  // close comes first in the expression so that it still runs after a failed flush; either failure
  // makes the result false.
  written = file_.close() && written;
  if (!written)
    reportFailure(diagnostics, "Cannot write to ", path_, ".");
  return written;
}
