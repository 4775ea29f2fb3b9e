#!/bin/sh
# Builds and runs every test: the normal build with warnings as errors, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded parts' unit tests under
# ThreadSanitizer, the browser page in Chromium against the programs, then the Debian package
# test.
set -eu
cd "$(dirname "$0")/.."
# Everything is installed first, the package test's tools too, so that no step waits for a
# password halfway through.
scripts/deps.sh package
scripts/deps.sh chromium || echo "chromium not available; the browser test will be skipped"
scripts/deps.sh gdal || echo "gdal-bin not available; the GeoJSON test will be skipped"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAVOZAZUZA_WERROR=ON
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVAVOZAZUZA_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The threaded parts, the chunked filter and report, the sweep and the work queue, under
# ThreadSanitizer, which needs a build of its own: only their unit tests.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAVOZAZUZA_TSAN=ON
cmake --build build-tsan -j"$jobs" --target unitTests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/unitTests \
  --gtest_filter='ChunkedFilter*:ChunkedReport*:ReportChunks*:Sweep*:WorkQueue*'

# The browser page, built with emscripten into build-web/vavozazuza.html and tested in
# headless Chromium against the programs.
scripts/web.sh

# The Debian package, with the page: a Release build whose package test runs cpack, unpacks the
# .deb and runs what it holds; the manual-page checks run with it.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_PACKAGE_TEST=ON \
  -DVAVOZAZUZA_WEB_PAGE="$PWD/build-web/vavozazuza.html"
cmake --build build-package -j"$jobs"
ctest --test-dir build-package --output-on-failure -R package
