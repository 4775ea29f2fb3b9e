// The cross-section reader: reads one cross-section section, from the line after its opening
// line through its closing line, copying most lines and collecting each cross-section's surface
// and cut-line points, which it marks, thins and writes back when the cross-section ends.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "runStatus.h"
#include "sectionObserver.h"

#include <iosfwd>

// Reads lines from `in` until the line whose keyword is ENDCROSS-SECTIONS (written, then the
// call returns) or the end of input. Surface-line points are written just before the END line
// of their cross-section (or at the section's end, when that line is missing), thinned with
// copies of the two tolerances. "Could not find vertex" reports go to `diagnostics`; an
// `observer`, when given, learns of every finished cross-section and of the section's end.
RunStatus procXsects(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                     std::ostream &diagnostics, const SectionObserver *observer = nullptr);
