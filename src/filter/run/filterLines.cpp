// The whole file through one LineFilter on this thread.
#include "filterLines.h"

#include "lineFilter.h"

#include <new>
#include <string_view>

RunStatus filterLines(LineReader &in, LineWriter &out, const ThinningRules &rules,
                      std::ostream &diagnostics, const SectionObserver *observer,
                      OverLimitSections *overLimit) {
  LineFilter filter(out, rules, diagnostics, observer, overLimit);
  std::string_view line;
  while (in.readLine(line)) {
    RunStatus status = filter.line(line);
    if (status != RunStatus::complete)
      return status;
  }
  if (in.failed())
    return RunStatus::readFailure;
  return filter.endOfInput();
}

RunStatus filterGuarded(LineReader &in, LineWriter &out, const ThinningRules &rules,
                        std::ostream &diagnostics, const SectionObserver *observer,
                        OverLimitSections *overLimit) {
  // Caught here rather than by the program's guard, so that the caller still flushes what was
  // written.
  try {
    return filterLines(in, out, rules, diagnostics, observer, overLimit);
  } catch (const std::bad_alloc &) {
    return RunStatus::allocationFailure;
  }
}
