// Exhausted memory as the programs meet it: std::bad_alloc, or std::length_error from a
// container asked to grow past what it can hold. Either ends a run with "Memory allocation
// failure."; anything else thrown is another kind of failure.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>

// Whether `failure` is exhausted memory.
inline bool isMemoryFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc &) {
    return true;
  } catch (const std::length_error &) {
    return true;
  } catch (...) {
    return false;
  }
}

// Runs `step`; false when memory ran out in it. Anything else it throws passes through.
template <class Step> bool completesInMemory(Step &&step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  } catch (const std::length_error &) {
    return false;
  }
}
