// One cross-section section read from a LineReader on one thread: the library's published entry
// for a caller that meets a section's opening line itself. The programs go through LineFilter.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "runStatus.h"
#include "sectionObserver.h"

#include <iosfwd>

// Reads lines from `in` until the line whose keyword is ENDCROSS-SECTIONS (written, then the
// call returns), the end of input, or a stop by the observer, handing them to a SectionReader.
RunStatus procXsects(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                     std::ostream &diagnostics, const SectionObserver *observer = nullptr);
