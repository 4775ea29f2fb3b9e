// A pass over a geometry file that only watches the filter: the thinned lines are thrown away
// and an observer sees every cross-section, as the report sees them. The browser page reads a
// file again this way to draw a cross-section it did not keep, and to sweep the tolerances.
#pragma once

#include "runStatus.h"
#include "sectionObserver.h"
#include "thinningRules.h"

#include <iosfwd>

// Reads `inputPath` through the filter on this thread. A file that cannot be opened or read, and
// exhausted memory, end the pass with the programs' own message; the status says how it ended,
// RunStatus::stopped when the observer stopped it.
RunStatus readPass(const char *inputPath, const ThinningRules &rules,
                   const SectionObserver &observer, std::ostream &diagnostics);
