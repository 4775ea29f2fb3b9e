// Outputs named on a command line: a file created or truncated, or standard output for "-", and
// the refusal of one that would overwrite the input.
#pragma once

#include "FileDescriptor.h"
#include "platform.h"

// Opens `path` for writing, created or truncated; standard output for "-".
FileDescriptor openOutput(const char *path, const StandardStreams &streams);

// Whether writing to `outputPath` would overwrite the input, a regular file open on `inputFd`.
bool outputIsInput(int inputFd, const char *outputPath, const StandardStreams &streams);
