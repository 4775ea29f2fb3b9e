// Opening an output by its argument, and refusing one that would overwrite the input.
#include "outputFiles.h"

#include "argumentText.h"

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
