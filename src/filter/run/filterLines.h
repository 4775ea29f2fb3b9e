// The one-thread run over a whole file: the reference that the chunked run must equal byte for
// byte, and the run of the programs' observers that need the cross-sections in order on one
// thread (the sweep, the browser page).
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "overLimitSections.h"
#include "runStatus.h"
#include "sectionObserver.h"
#include "thinningRules.h"

#include <iosfwd>

// Copies `in` to `out`, each line followed by a newline; the lines of each section (opened by
// a line whose keyword is BEGINCROSS-SECTIONS) go through the cross-section reader, which
// reports to `observer` and `overLimit` when they are given. A stop by the observer ends the
// run there, with RunStatus::stopped.
RunStatus filterLines(LineReader &in, LineWriter &out, const ThinningRules &rules,
                      std::ostream &diagnostics, const SectionObserver *observer = nullptr,
                      OverLimitSections *overLimit = nullptr);

// filterLines, with std::bad_alloc, wherever it is thrown, turned into
// RunStatus::allocationFailure.
RunStatus filterGuarded(LineReader &in, LineWriter &out, const ThinningRules &rules,
                        std::ostream &diagnostics, const SectionObserver *observer = nullptr,
                        OverLimitSections *overLimit = nullptr);
