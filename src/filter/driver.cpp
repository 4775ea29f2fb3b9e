// The command driver.
#include "driver.h"

#include "FileDescriptor.h"
#include "extractKey.h"
#include "procXsects.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <new>
#include <ostream>

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool sameRegularFile(int inputFd, const char *outputPath) {
  struct stat input {};
  struct stat output {};
  if (fstat(inputFd, &input) != 0 || stat(outputPath, &output) != 0)
    return false;
  return S_ISREG(input.st_mode) && S_ISREG(output.st_mode) && input.st_dev == output.st_dev &&
         input.st_ino == output.st_ino;
}

bool isDirectory(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// Sets `tolerance` from an optional argument; false when the text is not a number.
bool readTolerance(const char *text, VelDouble &tolerance) {
  return isToleranceText(text) && tolerance.set(std::string_view(text)) == 0;
}

} // namespace

RunStatus filterLines(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                      std::ostream &diagnostics, const SectionObserver *observer) {
  std::string_view line;
  while (in.readLine(line)) {
    out.writeLine(line);
    if (out.failed())
      return RunStatus::writeFailure;
    if (line.find(':') == std::string_view::npos || !(extractKey(line) == "BEGINCROSS-SECTIONS"))
      continue;
    RunStatus status = procXsects(in, out, distance, slope, diagnostics, observer);
    if (status != RunStatus::complete)
      return status;
  }
  return in.failed() ? RunStatus::readFailure : RunStatus::complete;
}

void reportFailure(std::ostream &diagnostics, std::string_view a, std::string_view b,
                   std::string_view c) {
  diagnostics << a << b << c << std::endl;
}

bool isToleranceText(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '+' || text.front() == '-')
    text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (isDigit(c))
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  return digit;
}

RunStatus filterGuarded(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                        std::ostream &diagnostics, const SectionObserver *observer) {
  // The reader's own records report exhausted memory as a result; this catches the standard
  // containers' reports, so that the output written so far is still flushed.
  try {
    return filterLines(in, out, distance, slope, diagnostics, observer);
  } catch (const std::bad_alloc &) {
    return RunStatus::allocationFailure;
  }
}

bool openRunFiles(std::span<const char *const> args, std::string_view program,
                  std::string_view usageArguments, std::ostream &diagnostics, RunFiles &files) {
  if (args.size() < 3 || args.size() > 5) {
    reportFailure(diagnostics, "USAGE: ", args.empty() ? program : args[0], usageArguments);
    return false;
  }
  files.inputPath = args[1];
  files.outputPath = args[2];

  files.input = FileDescriptor(open(files.inputPath, O_RDONLY | O_CLOEXEC));
  if (!files.input.isOpen() || isDirectory(files.input.get())) {
    reportFailure(diagnostics, "Cannot open ", files.inputPath, " for input.");
    return false;
  }
  // Opening the output would truncate the input it names.
  if (sameRegularFile(files.input.get(), files.outputPath)) {
    reportFailure(diagnostics, "Cannot open ", files.outputPath,
                  " for output: it is the input file.");
    return false;
  }
  files.output =
      FileDescriptor(open(files.outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!files.output.isOpen()) {
    reportFailure(diagnostics, "Cannot open ", files.outputPath, " for output.");
    return false;
  }
  if (args.size() > 3 && !readTolerance(args[3], files.distance)) {
    reportFailure(diagnostics, "Distance tolerance must be a number.");
    return false;
  }
  if (args.size() > 4 && !readTolerance(args[4], files.slope)) {
    reportFailure(diagnostics, "Slope tolerance must be a number.");
    return false;
  }
  return true;
}

void reportRunStatus(RunStatus status, std::string_view inputPath, std::ostream &diagnostics) {
  switch (status) {
  case RunStatus::readFailure:
    reportFailure(diagnostics, "Cannot read from ", inputPath, ".");
    break;
  case RunStatus::allocationFailure:
    reportFailure(diagnostics, "Memory allocation failure.");
    break;
  case RunStatus::writeFailure:
  case RunStatus::complete:
    break;
  }
}

int runVavozazuza(std::span<const char *const> args, std::ostream &diagnostics) {
  RunFiles files;
  if (!openRunFiles(args, "Vavozazuza", " infile outfile [distance] [slope]", diagnostics, files))
    return 1;

  LineReader in(files.input.get());
  LineWriter out(files.output.get());
  RunStatus status = filterGuarded(in, out, files.distance, files.slope, diagnostics);
  bool written = out.flush();
  files.input.close();
  written = files.output.close() && written;

  reportRunStatus(status, files.inputPath, diagnostics);
  if (!written) {
    reportFailure(diagnostics, "Cannot write to ", files.outputPath, ".");
    return 1;
  }
  return status == RunStatus::complete ? 0 : 1;
}
