// The report program as the shared run sees it, for a single run and for a sweep alike: its
// name, usage and help, the observer that collects its figures, tolerances checked before any
// file is opened, and the CSV opened between the input and the page.
#pragma once

#include "csvOutput.h"
#include "reportOptions.h"
#include "sectionObserver.h"
#include "thinningRun.h"

#include <string_view>

// The usage arguments after the program's name, as the usage message shows them.
extern const std::string_view reportUsageArguments;

// The program for `options`; `observer` and `csv` must outlive it. Its output is left to the
// caller to write.
ThinningProgram reportProgram(const ReportOptions &options, const SectionObserver &observer,
                              CsvOutput &csv, const StandardStreams &streams);
