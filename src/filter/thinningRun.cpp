// The program run shared by the filter and the report.
#include "thinningRun.h"

#include "LineReader.h"
#include "chunkedFilter.h"
#include "driver.h"
#include "progressMeter.h"

#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {
// The opened files of an accepted command line.
struct RunFiles {
  FileDescriptor input;
  FileDescriptor output;
};

FileDescriptor openInput(const char *path, const StandardStreams &streams) {
  if (isStandardStream(path))
    return FileDescriptor::borrowed(streams.input);
  return FileDescriptor(openForReading(path));
}

// Sets `tolerance` and its text from an optional argument; false when it is not a number.
bool readTolerance(const char *argument, VelDouble &tolerance, std::string_view &text) {
  if (!isToleranceText(argument) || tolerance.set(std::string_view(argument)) != 0)
    return false;
  text = withoutBlanks(argument);
  return true;
}

// When the only argument is --help or --version: the answer; otherwise nothing.
std::optional<std::string> answerAboutProgram(std::span<const char *const> args,
                                              const ThinningProgram &program) {
  if (!isHelpOrVersion(args))
    return std::nullopt;
  std::string_view request = args[1];
  if (request == "--help")
    return std::string("USAGE: ").append(args[0]).append(program.usageArguments) + "\n" +
           std::string(program.help);
  return std::string(program.name).append(" ").append(VAVOZAZUZA_VERSION) + "\n";
}

// Reads the optional tolerances; false after a message.
bool readTolerances(std::span<const char *const> args, ThinningSettings &settings,
                    std::ostream &diagnostics) {
  if (args.size() > 3 && !readTolerance(args[3], settings.distance, settings.distanceText)) {
    reportFailure(diagnostics, "Distance tolerance must be a number.");
    return false;
  }
  if (args.size() > 4 && !readTolerance(args[4], settings.slope, settings.slopeText)) {
    reportFailure(diagnostics, "Slope tolerance must be a number.");
    return false;
  }
  return true;
}

// Checks the argument count, opens the input, refuses an output that is the input file,
// creates or truncates the output, and reads the tolerances, in that order (the tolerances
// first when the program asks for it). On the first failure it writes its message and returns
// nothing.
std::optional<RunFiles> openRun(std::span<const char *const> args, const ThinningProgram &program,
                                const StandardStreams &streams, ThinningSettings &settings) {
  std::ostream &diagnostics = streams.diagnostics;
  if (args.size() < 3 || args.size() > 5) {
    reportFailure(diagnostics, "USAGE: ", args.empty() ? program.name : args[0],
                  program.usageArguments);
    return std::nullopt;
  }
  settings.inputPath = args[1];
  settings.outputPath = args[2];
  if (program.tolerancesFirst && !readTolerances(args, settings, diagnostics))
    return std::nullopt;

  RunFiles files;
  files.input = openInput(settings.inputPath, streams);
  if (!files.input.isOpen() || isDirectory(files.input.get())) {
    reportFailure(diagnostics, "Cannot open ", settings.inputPath, " for input.");
    return std::nullopt;
  }
  // Opening the output would truncate the input it names.
  if (outputIsInput(files.input.get(), settings.outputPath, streams)) {
    reportFailure(diagnostics, "Cannot open ", settings.outputPath,
                  " for output: it is the input file.");
    return std::nullopt;
  }
  if (program.openOtherOutputs && !program.openOtherOutputs(files.input.get()))
    return std::nullopt;
  files.output = openOutput(settings.outputPath, streams);
  if (!files.output.isOpen()) {
    reportFailure(diagnostics, "Cannot open ", settings.outputPath, " for output.");
    return std::nullopt;
  }
  if (!program.tolerancesFirst && !readTolerances(args, settings, diagnostics))
    return std::nullopt;
  return files;
}

// Whether the run shows its progress: only on a terminal, and not where it would mix with what
// is typed in or with thinned lines written to a terminal.
bool showsProgress(const ThinningProgram &program, const RunFiles &files,
                   const StandardStreams &streams) {
  return streams.diagnosticsIsTerminal && !isTerminal(files.input.get()) &&
         (program.writeOutput || !isTerminal(files.output.get()));
}

// Reads the input, telling `progress`, when there is one, of every read.
BlockSource inputSource(int inputFd, ProgressMeter *progress) {
  if (progress == nullptr)
    return [inputFd](char *buffer, std::size_t size) { return readSome(inputFd, buffer, size); };
  return [inputFd, progress](char *buffer, std::size_t size) {
    std::ptrdiff_t result = readSome(inputFd, buffer, size);
    progress->read(result);
    return result;
  };
}

// Writes the message of a run that ended on a read error or on exhausted memory; nothing for
// the other statuses.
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
  case RunStatus::stopped:
    break;
  }
}
} // namespace

int reportUncaught(std::ostream &diagnostics) {
  try {
    throw;
  } catch (const std::bad_alloc &) {
    reportFailure(diagnostics, "Memory allocation failure.");
  } catch (const std::length_error &) {
    reportFailure(diagnostics, "Memory allocation failure.");
  } catch (const std::exception &failure) {
    reportFailure(diagnostics, "Internal error: ", failure.what());
  } catch (...) {
    reportFailure(diagnostics, "Internal error.");
  }
  return 1;
}

int runProcess(int argc, char **argv, Program program) {
  StandardStreams streams = processStreams();
  return runGuarded(streams.diagnostics, [&] {
    ProgramArguments arguments(argc, argv);
    return program(arguments.view(), streams);
  });
}

FileDescriptor openOutput(const char *path, const StandardStreams &streams) {
  if (isStandardStream(path))
    return FileDescriptor::borrowed(streams.output);
  return FileDescriptor(openForWriting(path));
}

bool outputIsInput(int inputFd, const char *outputPath, const StandardStreams &streams) {
  if (isStandardStream(outputPath))
    return isSameRegularFile(inputFd, streams.output);
  return isSameRegularFile(inputFd, outputPath);
}

int runThinningProgram(std::span<const char *const> args, const ThinningProgram &program,
                       const StandardStreams &streams) {
  std::ostream &diagnostics = streams.diagnostics;
  if (std::optional<std::string> answer = answerAboutProgram(args, program)) {
    LineWriter out(streams.output);
    out.write(*answer);
    if (out.flush())
      return 0;
    reportFailure(diagnostics, "Cannot write to standard output.");
    return 1;
  }
  ThinningSettings settings;
  std::optional<RunFiles> files = openRun(args, program, streams, settings);
  if (!files)
    return 1;

  // The filter thins into its output, on every core it may use; a report throws the thinned
  // lines away, and its observers see the cross-sections on the chunks, or its observer sees them
  // in order on this thread.
  LineWriter output(files->output.get());
  LineWriter discarded = LineWriter::discarding();
  LineWriter &thinned = program.writeOutput ? discarded : output;
  RunStatus run = RunStatus::complete;
  ThinningRules rules{settings.distance, settings.slope, program.maxPoints, program.thin};
  OverLimitSections overLimit;
  std::optional<ProgressMeter> progress;
  if (showsProgress(program, *files, streams))
    progress.emplace(diagnostics, regularFileSize(files->input.get()));
  BlockSource input = inputSource(files->input.get(), progress ? &*progress : nullptr);
  ChunkObservers *chunkObservers = program.writeOutput ? program.chunkObservers : nullptr;
  if (program.observer == nullptr || chunkObservers != nullptr) {
    run = filterInChunks(input, thinned, rules, diagnostics, program.chunks,
                         program.maxPoints > 0 && !program.writeOutput ? &overLimit : nullptr,
                         chunkObservers);
  } else {
    // A program that keeps the thinned lines checks the point limit as the filter does.
    LineReader in(input);
    run = filterGuarded(in, thinned, rules, diagnostics, program.observer,
                        program.maxPoints > 0 && !program.writeOutput ? &overLimit : nullptr);
  }
  // The progress line goes before the messages and outputs that follow the run.
  progress.reset();
  files->input.close();
  reportRunStatus(run, settings.inputPath, diagnostics);
  bool overTheLimit = run == RunStatus::complete && overLimit.count() > 0;
  if (overTheLimit)
    reportFailure(diagnostics, overLimit.message(program.maxPoints));

  bool reported = !program.writeOutput || program.writeOutput(settings, run, output);
  bool written = output.flush();
  written = files->output.close() && written;
  if (!written)
    reportFailure(diagnostics, "Cannot write to ", settings.outputPath, ".");
  if (run != RunStatus::complete || !reported || !written)
    return 1;
  return overTheLimit ? 2 : 0;
}

void reportFailure(std::ostream &diagnostics, std::string_view a, std::string_view b,
                   std::string_view c) {
  diagnostics << a << b << c << std::endl;
}
