// Ownership of an open file descriptor: closed when the owner goes, or explicitly when the
// caller needs to know whether closing succeeded.
#pragma once

#include <unistd.h>

#include <utility>

class FileDescriptor {
public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor &operator=(FileDescriptor &&other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~FileDescriptor() { close(); }

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // False when the system reports an error on close (a delayed write error, for one).
  bool close() {
    if (fd_ < 0)
      return true;
    return ::close(std::exchange(fd_, -1)) == 0;
  }

private:
  int fd_ = -1;
};
