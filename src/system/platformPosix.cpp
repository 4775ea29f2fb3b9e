// The line I/O layer's system calls on POSIX systems.
#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace {
// True only when fstat succeeds and `fd` is a regular file, so pipes, terminals, devices and
// directories never count as one.
bool regularFileStatus(int fd, struct stat &status) {
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Device and inode number together name one file, so hard links and different spellings of a path
// compare equal.
bool sameFile(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

int openForReading(const char *path) {
  // O_CLOEXEC keeps the descriptor from passing to programs this process executes.
  return ::open(path, O_RDONLY | O_CLOEXEC);
}

int openForWriting(const char *path) {
  // The 0666 mode is reduced by the process's umask, giving for example 0644 under a umask of 022.
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

std::ptrdiff_t readSome(int fd, char *buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    // Only an interrupted call is retried; a count, 0 at the end, or any other error goes back
    // unchanged.
    if (n >= 0 || errno != EINTR)
      return n;
  }
}

std::ptrdiff_t writeSome(int fd, const char *data, std::size_t size) {
  for (;;) {
    ssize_t n = ::write(fd, data, size);
    if (n > 0)
      return n;
    // A write of zero bytes is reported as an error, so a caller never receives a success that
    // moved nothing.
    if (n == 0 || errno != EINTR)
      return -1;
  }
}

bool closeDescriptor(int fd) {
  return ::close(fd) == 0;
}

bool isDirectory(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

bool isTerminal(int fd) {
  return ::isatty(fd) == 1;
}

long long regularFileSize(int fd) {
  struct stat status {};
  if (!regularFileStatus(fd, status))
    return -1;
  return static_cast<long long>(status.st_size);
}

bool isSameRegularFile(int fd, const char *path) {
  struct stat input {};
  struct stat other {};
  // stat follows symbolic links, so a link to the input names the same file as the input itself.
  return regularFileStatus(fd, input) && stat(path, &other) == 0 && S_ISREG(other.st_mode) &&
         sameFile(input, other);
}

bool isSameRegularFile(const char *path, const char *otherPath) {
  struct stat first {};
  struct stat other {};
  return stat(path, &first) == 0 && S_ISREG(first.st_mode) && stat(otherPath, &other) == 0 &&
         S_ISREG(other.st_mode) && sameFile(first, other);
}

bool isSameRegularFile(int fd, int otherFd) {
  struct stat input {};
  struct stat other {};
  return regularFileStatus(fd, input) && regularFileStatus(otherFd, other) &&
         sameFile(input, other);
}

// On POSIX the arguments are already bytes: texts_ stays empty and the pointers refer straight
// into argv.
ProgramArguments::ProgramArguments(int argc, char **argv) : pointers_(argv, argv + argc) {}

StandardStreams processStreams() {
  return {STDIN_FILENO, STDOUT_FILENO, std::cerr, isTerminal(STDERR_FILENO)};
}
