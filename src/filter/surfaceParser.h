// Builds the records of a surface line from its lines, sharing a long surface line between the
// calling thread and one helper thread: parsing is most of the filter's work, and the lines of
// a surface line are independent of each other.
#pragma once

#include "pointRecords.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

class SurfaceParser {
public:
  SurfaceParser() = default;
  SurfaceParser(const SurfaceParser &) = delete;
  SurfaceParser &operator=(const SurfaceParser &) = delete;
  ~SurfaceParser();

  // Constructs a surface point from lines[i], without its line end, in the allocated but
  // unconstructed slots[i], for every i. The lines outlive the records.
  void parse(std::span<const std::string_view> lines, std::span<ptIn3space *const> slots);

private:
  struct Job {
    std::span<const std::string_view> lines;
    std::span<ptIn3space *const> slots;
  };

  static void build(Job job);
  bool startHelper();
  void helperLoop();

  std::thread helper_;
  bool helperFailed_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  Job job_;
  bool pending_ = false;
  bool stopping_ = false;
};
