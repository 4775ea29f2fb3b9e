// Ownership of an open file descriptor: closed when the owner goes, or explicitly when the
// caller needs to know whether closing succeeded. A borrowed descriptor (a standard stream) is
// used the same way but left open.
#pragma once

#include "platform.h"

#include <utility>

class FileDescriptor {
public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  static FileDescriptor borrowed(int fd) {
    FileDescriptor descriptor(fd);
    descriptor.owned_ = false;
    return descriptor;
  }
  FileDescriptor(FileDescriptor &&other) noexcept
      : fd_(std::exchange(other.fd_, -1)), owned_(other.owned_) {}
  FileDescriptor &operator=(FileDescriptor &&other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(owned_, other.owned_);
    return *this;
  }
  ~FileDescriptor() { close(); }

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // False when the system reports an error on close (a delayed write error, for one).
  bool close() {
    if (fd_ < 0)
      return true;
    int fd = std::exchange(fd_, -1);
    return !owned_ || closeDescriptor(fd);
  }

private:
  int fd_ = -1;
  bool owned_ = true;
};
