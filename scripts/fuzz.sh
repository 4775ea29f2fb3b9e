#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 60) over a working copy of the seed corpus: fuzzFilter, the
# whole filter, then fuzzSweep, the report's tolerance sweep against single report runs.
# Findings are written to build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/deps.sh clang
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAVOZAZUZA_FUZZ=ON \
  -DVAVOZAZUZA_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzzFilter fuzzSweep -j"$(nproc 2>/dev/null || echo 2)"
mkdir -p build-fuzz/findings
for target in fuzzFilter fuzzSweep; do
  mkdir -p "build-fuzz/corpus-$target"
  # -timeout turns anything slower than linear on these small inputs into a finding.
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/$target" "build-fuzz/corpus-$target" fuzz/corpus \
    -max_total_time="$seconds" -timeout=5 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-"
done
