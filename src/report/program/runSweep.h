// The report program's sweep: `--sweep [--distances LIST] [--slopes LIST] [limits] [--csv FILE]
// infile sweep.html` reads the file once, thins every cross-section with every pair of
// tolerances, and writes the table of pairs with its recommendation, the CSV and the page.
#pragma once

#include "platform.h"
#include "thinRequest.h"

// Runs the sweep that `request` asks for. Returns the exit status: 0 after a complete run with a
// recommendation or without limits, 2 when no pair keeps every cross-section within the limits, 1
// after any failure.
int runSweep(const ThinRequest &request, const StandardStreams &streams);
