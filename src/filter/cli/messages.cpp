// The programs' one-line messages and their exit statuses.
#include "messages.h"

#include <new>
#include <ostream>
#include <stdexcept>

void reportFailure(std::ostream &diagnostics, std::string_view a, std::string_view b,
                   std::string_view c) {
  diagnostics << a << b << c << std::endl;
}

// Rethrows the exception being handled, so this must be called only inside a catch handler;
// std::length_error is reported as exhausted memory, the same as std::bad_alloc.
int reportUncaught(std::ostream &diagnostics) {
  try {
    throw;
  } catch (const std::bad_alloc &) {
    reportFailure(diagnostics, "Memory allocation failure.");
  } catch (const std::length_error &) {
    reportFailure(diagnostics, "Memory allocation failure.");
  } catch (const std::exception &failure) {
    reportFailure(diagnostics, "Internal error: ", failure.what());
  } catch (...) {
    reportFailure(diagnostics, "Internal error.");
  }
  return 1;
}

// Failure outranks a limit: failed together with beyondALimit gives 1, not 2.
int exitStatus(bool failed, bool beyondALimit) {
  if (failed)
    return failureStatus;
  return beyondALimit ? 2 : 0;
}
