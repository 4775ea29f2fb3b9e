// The command driver.
#include "driver.h"

#include "FileDescriptor.h"
#include "extractKey.h"
#include "procXsects.h"

#include <new>
#include <ostream>
#include <string>

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isStandardStream(const char *argument) {
  return argument == standardStreamArgument;
}

FileDescriptor openInput(const char *path, const StandardStreams &streams) {
  if (isStandardStream(path))
    return FileDescriptor::borrowed(streams.input);
  return FileDescriptor(openForReading(path));
}

FileDescriptor openOutput(const char *path, const StandardStreams &streams) {
  if (isStandardStream(path))
    return FileDescriptor::borrowed(streams.output);
  return FileDescriptor(openForWriting(path));
}

// Whether writing to `outputPath` would overwrite the input, a regular file open on `inputFd`.
bool outputIsInput(int inputFd, const char *outputPath, const StandardStreams &streams) {
  if (isStandardStream(outputPath))
    return isSameRegularFile(inputFd, streams.output);
  return isSameRegularFile(inputFd, outputPath);
}

// Writes `text` to standard output; false when it could not be written.
bool writeToStandardOutput(std::string_view text, const StandardStreams &streams) {
  LineWriter out(streams.output);
  out.write(text);
  return out.flush();
}

constexpr ProgramDescription filterProgram{
    "Vavozazuza", " infile outfile [distance] [slope]",
    "  infile    the geometry file to read, or - for standard input (required)\n"
    "  outfile   the file to write, created or truncated, or - for standard output (required)\n"
    "  distance  distance tolerance, in the file's units (default 10.0)\n"
    "  slope     slope tolerance, as rise over horizontal run (default 0.0005)\n"
    "Exit status: 0 after a complete run, 1 after a reported failure.\n"};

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

bool answerAboutProgram(std::span<const char *const> args, const ProgramDescription &program,
                        const StandardStreams &streams, int &status) {
  if (args.size() != 2)
    return false;
  std::string_view request = args[1];
  std::string answer;
  if (request == "--help")
    answer = std::string("USAGE: ").append(args[0]).append(program.usageArguments) + "\n" +
             std::string(program.help);
  else if (request == "--version")
    answer = std::string(program.name).append(" ").append(VAVOZAZUZA_VERSION) + "\n";
  else
    return false;
  status = 0;
  if (!writeToStandardOutput(answer, streams)) {
    reportFailure(streams.diagnostics, "Cannot write to standard output.");
    status = 1;
  }
  return true;
}

bool openRunFiles(std::span<const char *const> args, const ProgramDescription &program,
                  const StandardStreams &streams, RunFiles &files) {
  std::ostream &diagnostics = streams.diagnostics;
  if (args.size() < 3 || args.size() > 5) {
    reportFailure(diagnostics, "USAGE: ", args.empty() ? program.name : args[0],
                  program.usageArguments);
    return false;
  }
  files.inputPath = args[1];
  files.outputPath = args[2];

  files.input = openInput(files.inputPath, streams);
  if (!files.input.isOpen() || isDirectory(files.input.get())) {
    reportFailure(diagnostics, "Cannot open ", files.inputPath, " for input.");
    return false;
  }
  // Opening the output would truncate the input it names.
  if (outputIsInput(files.input.get(), files.outputPath, streams)) {
    reportFailure(diagnostics, "Cannot open ", files.outputPath,
                  " for output: it is the input file.");
    return false;
  }
  files.output = openOutput(files.outputPath, streams);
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

int runVavozazuza(std::span<const char *const> args, const StandardStreams &streams) {
  int status = 0;
  if (answerAboutProgram(args, filterProgram, streams, status))
    return status;
  RunFiles files;
  if (!openRunFiles(args, filterProgram, streams, files))
    return 1;
  std::ostream &diagnostics = streams.diagnostics;

  LineReader in(files.input.get());
  LineWriter out(files.output.get());
  RunStatus run = filterGuarded(in, out, files.distance, files.slope, diagnostics);
  bool written = out.flush();
  files.input.close();
  written = files.output.close() && written;

  reportRunStatus(run, files.inputPath, diagnostics);
  if (!written) {
    reportFailure(diagnostics, "Cannot write to ", files.outputPath, ".");
    return 1;
  }
  return run == RunStatus::complete ? 0 : 1;
}
