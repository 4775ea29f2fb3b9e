// Opening and finishing a further output file.
#include "furtherOutput.h"

#include "argumentText.h"
#include "messages.h"
#include "outputFiles.h"

#include <ostream>
#include <string>

bool FurtherOutput::onStandardOutput() const {
  return wanted() && isStandardStream(path_);
}

// The input is checked first, then the others in order; a null path among them is skipped, and the
// first match ends the check with its message.
bool FurtherOutput::mayOpen(int inputFd, std::span<const OtherOutput> others,
                            const StandardStreams &streams) const {
  if (outputIsInput(inputFd, path_, streams))
    return refuse("the input file", streams.diagnostics);
  for (const OtherOutput &other : others)
    if (other.path != nullptr && names(other.path, streams))
      return refuse(other.what, streams.diagnostics);
  return true;
}

// The input is not checked again here, and others on standard output are skipped, since only a
// regular file that this open created can have escaped mayOpen.
bool FurtherOutput::open(std::span<const OtherOutput> others, const StandardStreams &streams) {
  file_ = openOutput(path_, streams);
  if (!file_.isOpen()) {
    reportFailure(streams.diagnostics, "Cannot open ", path_, " for output.");
    return false;
  }
  for (const OtherOutput &other : others)
    if (other.path != nullptr && !isStandardStream(other.path) &&
        isSameRegularFile(file_.get(), other.path))
      return refuse(other.what, streams.diagnostics);
  return true;
}

// Always false, so callers return it directly; for the page the message reads "Cannot open PATH
// for output: it is the page.".
bool FurtherOutput::refuse(std::string_view what, std::ostream &diagnostics) const {
  reportFailure(diagnostics, "Cannot open ", path_,
                " for output: it is " + std::string(what) + ".");
  return false;
}

bool FurtherOutput::names(const char *other, const StandardStreams &streams) const {
  bool here = isStandardStream(path_);
  bool there = isStandardStream(other);
  if (here && there)
    return true;
  // Standard output may itself be redirected into the file that the other path names.
  if (here || there)
    return isSameRegularFile(streams.output, here ? other : path_);
  return isSameRegularFile(path_, other);
}

LineWriter FurtherOutput::writer() const {
  return file_.isOpen() ? LineWriter(file_.get()) : LineWriter::discarding();
}

bool FurtherOutput::finish(LineWriter &writer, std::ostream &diagnostics) {
  if (!file_.isOpen())
    return true;
  bool written = writer.flush();
  // close comes first so that it runs even after a failed flush.
  written = file_.close() && written;
  if (!written)
    reportFailure(diagnostics, "Cannot write to ", path_, ".");
  return written;
}
