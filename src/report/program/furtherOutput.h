// A file that an option names besides the page, as the CSV and the GeoJSON layer: opened after
// the input and before the page, refused when it is the input, the page or another such file,
// and written, flushed and closed at the end of the run.
#pragma once

#include "FileDescriptor.h"
#include "LineWriter.h"
#include "platform.h"

#include <iosfwd>
#include <span>
#include <string_view>

// An output the file must not be: its path (null when there is none) and how a message names it
// ("the page").
struct OtherOutput {
  const char *path = nullptr;
  std::string_view what;
};

class FurtherOutput {
public:
  // `path` is null when the file is not wanted; "-" is standard output.
  explicit FurtherOutput(const char *path) : path_(path) {}

  bool wanted() const { return path_ != nullptr; }
  const char *path() const { return path_; }
  // Whether the file takes the text table's place on standard output.
  bool onStandardOutput() const;

  // Whether the file may be opened: refuses, with "Cannot open PATH for output: it is WHAT.",
  // the input file (open on `inputFd`) and each of `others` that exists or is standard output,
  // so that a mistake can be found before any file is truncated. False after its message.
  bool mayOpen(int inputFd, std::span<const OtherOutput> others,
               const StandardStreams &streams) const;

  // Opens the file, created or truncated, and refuses each of `others` that it turns out to be,
  // one that did not exist before; false after a message.
  bool open(std::span<const OtherOutput> others, const StandardStreams &streams);

  // A writer to the open file, or one that throws everything away when none is wanted.
  LineWriter writer() const;

  // Flushes `writer` and closes the file; false after "Cannot write to PATH.".
  bool finish(LineWriter &writer, std::ostream &diagnostics);

private:
  // Whether the path names `other`: both standard output, or one existing regular file, which
  // standard output may be.
  bool names(const char *other, const StandardStreams &streams) const;
  bool refuse(std::string_view what, std::ostream &diagnostics) const;

  const char *path_;
  FileDescriptor file_;
};
