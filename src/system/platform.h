// The operating system's side of the line I/O layer: opening, reading, writing and comparing
// files, the program's arguments and its standard streams. Here and in processors.h lie all
// the differences between POSIX systems and Windows; everything else goes through them. Paths and
// arguments are UTF-8 texts. Descriptors are the C library's file descriptors, and every one
// handed out here is in binary mode: bytes pass through unchanged on every platform.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// Opens an existing file for reading only. -1 when it cannot be opened.
int openForReading(const char *path);
// Opens a file for writing only, created when it does not exist (readable and writable by
// everyone, less the process's file-creation mask) and truncated when it does. -1 on failure.
int openForWriting(const char *path);
// Like read(2): the number of bytes read, 0 at the end of the input, -1 on an error.
// Interrupted calls are resumed.
std::ptrdiff_t readSome(int fd, char *buffer, std::size_t size);
// Like write(2): the number of bytes written (at least one), -1 on an error.
std::ptrdiff_t writeSome(int fd, const char *data, std::size_t size);
// False when the system reports an error on closing (a delayed write error, for one).
bool closeDescriptor(int fd);
bool isDirectory(int fd);
// Whether `fd` is a terminal (on Windows a console), where a line can be rewritten in place.
bool isTerminal(int fd);
// The size of the regular file open on `fd`; -1 for anything else, whose size is not known
// before it ends (a pipe, a terminal, a device).
long long regularFileSize(int fd);
// True when `fd` and the file that `path` names, or the file open on `otherFd`, are one and the
// same regular file, however it is spelled: through links, in another case where names ignore
// case, or by another route through the directories. The path-path form compares two existing
// files without opening either for access.
bool isSameRegularFile(int fd, const char *path);
bool isSameRegularFile(int fd, int otherFd);
bool isSameRegularFile(const char *path, const char *otherPath);

// The arguments the program was started with, as UTF-8 texts, the program name first. On
// Windows they are taken from the wide-character command line, so any file name arrives whole.
class ProgramArguments {
public:
  ProgramArguments(int argc, char **argv);
  std::span<const char *const> view() const { return pointers_; }

private:
  std::vector<std::string> texts_;
  std::vector<const char *> pointers_;
};

// The three standard streams of a run: descriptors for data in and out, and the stream for
// messages.
struct StandardStreams {
  int input;
  int output;
  std::ostream &diagnostics;
  // True only for the process's own standard error on a terminal: a run then shows its progress
  // there. Streams made inside the process never are.
  bool diagnosticsIsTerminal = false;
};

// The process's own standard streams, switched to binary mode. Messages written to a Windows
// console appear as the UTF-8 text they are.
StandardStreams processStreams();
