// A fresh directory for one test's files, removed with everything in it when the test ends.
// Built on std::filesystem, so the same tests run on every platform.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

class ScratchDirectory {
public:
  explicit ScratchDirectory(std::string_view prefix) {
    std::random_device entropy;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / (std::string(prefix) + std::to_string(entropy()));
      if (std::filesystem::create_directory(path_))
        break;
    }
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory &) = delete;
  ScratchDirectory &operator=(const ScratchDirectory &) = delete;

  std::string path() const { return path_.string(); }
  std::string path(std::string_view name) const { return (path_ / name).string(); }

  void writeFile(std::string_view name, std::string_view text) const {
    std::ofstream(path(name), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::string readFile(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

private:
  std::filesystem::path path_;
};
