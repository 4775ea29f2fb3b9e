// The line I/O layer's system calls on Windows. Names travel as UTF-8 inside the program and
// are turned into UTF-16 for the wide-character file functions, so that no name is squeezed
// through the ANSI code page. Files are the C library's descriptors, opened in binary mode, and
// the same-file test compares the volume serial number and file index, as Windows has no inode.
#include "platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string_view>

namespace {
// The C library moves at most an int's worth of bytes per call.
constexpr std::size_t largestTransfer = std::size_t{1} << 30;

std::wstring widen(std::string_view text) {
  if (text.empty())
    return {};
  int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty())
    return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

struct FileIdentity {
  DWORD volume;
  DWORD indexHigh;
  DWORD indexLow;
};

// The identity of the regular file open on `handle`; false for anything else.
bool regularFileIdentity(HANDLE handle, FileIdentity &identity) {
  BY_HANDLE_FILE_INFORMATION information;
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return false;
  identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
              information.nFileIndexLow};
  return true;
}

bool descriptorIdentity(int fd, FileIdentity &identity) {
  return regularFileIdentity(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), identity);
}

bool sameIdentity(const FileIdentity &a, const FileIdentity &b) {
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

// A handle of our own, closed when it goes.
class OwnedHandle {
public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle &) = delete;
  OwnedHandle &operator=(const OwnedHandle &) = delete;
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE)
      CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

private:
  HANDLE handle_;
};

// The identity of the regular file that `path` names; false for anything else.
bool pathIdentity(const char *path, FileIdentity &identity) {
  // Opened for no access at all, which neither changes the file nor waits for other users.
  OwnedHandle handle(CreateFileW(widen(path).c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return regularFileIdentity(handle.get(), identity);
}

// Messages for a console, written as UTF-16 at each flush: the console's code page would
// otherwise garble every name outside ASCII.
class ConsoleBuffer : public std::streambuf {
public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      pending_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *text, std::streamsize size) override {
    pending_.append(text, static_cast<std::size_t>(size));
    return size;
  }
  int sync() override {
    std::wstring wide = widen(pending_);
    pending_.clear();
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      DWORD size = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
      if (!WriteConsoleW(console_, rest.data(), size, &written, nullptr) || written == 0)
        return -1;
      rest.remove_prefix(written);
    }
    return 0;
  }

private:
  HANDLE console_;
  std::string pending_;
};

std::ostream &diagnosticStream() {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (error == nullptr || error == INVALID_HANDLE_VALUE || !GetConsoleMode(error, &mode))
    return std::cerr;
  static ConsoleBuffer buffer(error);
  static std::ostream console(&buffer);
  return console;
}
} // namespace

int openForReading(const char *path) {
  return _wopen(widen(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int openForWriting(const char *path) {
  return _wopen(widen(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

std::ptrdiff_t readSome(int fd, char *buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min(size, largestTransfer)));
}

std::ptrdiff_t writeSome(int fd, const char *data, std::size_t size) {
  int n = _write(fd, data, static_cast<unsigned>(std::min(size, largestTransfer)));
  return n > 0 ? n : -1;
}

bool closeDescriptor(int fd) {
  return _close(fd) == 0;
}

bool isDirectory(int fd) {
  struct _stat64 status {};
  return _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFDIR;
}

bool isTerminal(int fd) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

long long regularFileSize(int fd) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  FileIdentity identity{};
  LARGE_INTEGER size;
  if (!regularFileIdentity(handle, identity) || !GetFileSizeEx(handle, &size))
    return -1;
  return static_cast<long long>(size.QuadPart);
}

bool isSameRegularFile(int fd, const char *path) {
  FileIdentity input{};
  FileIdentity other{};
  return descriptorIdentity(fd, input) && pathIdentity(path, other) && sameIdentity(input, other);
}

bool isSameRegularFile(const char *path, const char *otherPath) {
  FileIdentity first{};
  FileIdentity other{};
  return pathIdentity(path, first) && pathIdentity(otherPath, other) && sameIdentity(first, other);
}

bool isSameRegularFile(int fd, int otherFd) {
  FileIdentity input{};
  FileIdentity other{};
  return descriptorIdentity(fd, input) && descriptorIdentity(otherFd, other) &&
         sameIdentity(input, other);
}

ProgramArguments::ProgramArguments(int argc, char **argv) {
  int count = 0;
  wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    pointers_.assign(argv, argv + argc);
    return;
  }
  for (int i = 0; i < count; ++i)
    texts_.push_back(narrow(wide[i]));
  LocalFree(wide);
  for (const std::string &text : texts_)
    pointers_.push_back(text.c_str());
}

StandardStreams processStreams() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
  return {0, 1, diagnosticStream(), isTerminal(2)};
}
