#!/bin/sh
# Runs clang-tidy with the repository's .clang-tidy over every file the build compiles (the
# programs, the tests and the benchmark tools), as configured in build-tidy, and shows what it
# finds: some six minutes of processor time, shared among the cores. Exits 1 when there is a
# finding.
#   scripts/tidy.sh [REGEX]   only the files whose path matches REGEX, e.g. src/filter/
# Installs clang-tidy if missing.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh tidy
cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DVAVOZAZUZA_BENCH=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
log=build-tidy/tidy.log
status=0
run-clang-tidy -quiet -j "$(nproc 2>/dev/null || echo 2)" -p build-tidy "$@" >"$log" 2>&1 ||
  status=$?
# The findings with their source lines, less the colours and clang-tidy's counts of what it
# suppressed.
sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -v -E '^(clang-tidy|run-clang-tidy)|^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Enabled checks' ||
  true
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -c -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):') ||
  true
echo "tidy: $findings findings (the whole output is in $log)"
[ "$status" -eq 0 ] && [ "$findings" -eq 0 ]
