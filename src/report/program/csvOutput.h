// The CSV file that --csv names: opened after the input and before the page, refused when it is
// either of them, and written, flushed and closed at the end of the run.
#pragma once

#include "FileDescriptor.h"
#include "LineWriter.h"
#include "platform.h"

#include <iosfwd>

class CsvOutput {
public:
  // `path` is null when no CSV is wanted; "-" is standard output.
  explicit CsvOutput(const char *path) : path_(path) {}

  bool wanted() const { return path_ != nullptr; }
  // Whether the CSV takes the text table's place on standard output.
  bool onStandardOutput() const;

  // Opens the file, created or truncated; refuses the input file (open on `inputFd`) and the
  // page, an existing page before anything is truncated. False after its message.
  bool open(int inputFd, const char *pagePath, const StandardStreams &streams);

  // A writer to the open file, or one that throws everything away when none is wanted.
  LineWriter writer() const;

  // Flushes `writer` and closes the file; false after "Cannot write to PATH.".
  bool finish(LineWriter &writer, std::ostream &diagnostics);

private:
  // Whether the CSV names the page: both standard output, or one existing regular file.
  bool isPage(const char *pagePath) const;

  const char *path_;
  FileDescriptor file_;
};
