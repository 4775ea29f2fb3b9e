#!/bin/sh
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for SECONDS (default 60) over a working copy of the seed corpus. Findings are
# written to build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/deps.sh clang
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAVOZAZUZA_FUZZ=ON \
  -DVAVOZAZUZA_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzzFilter -j"$(nproc 2>/dev/null || echo 2)"
mkdir -p build-fuzz/corpus build-fuzz/findings
# -timeout turns anything slower than linear on these small inputs into a finding.
ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzzFilter build-fuzz/corpus fuzz/corpus \
  -max_total_time="$seconds" -timeout=5 -max_len=16384 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/
