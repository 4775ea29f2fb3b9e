#!/bin/sh
# Builds both programs for 64-bit Windows with the MinGW-w64 cross compiler, runs the tests
# under Wine, checks that the Windows program writes exactly what the Linux program writes, and
# makes the release zip build-windows/vavozazuza-VERSION-win64.zip, with the browser page.
# Installs what is missing.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh windows
jobs=$(nproc 2>/dev/null || echo 2)

scripts/web.sh build
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_WERROR=ON \
  -DVAVOZAZUZA_WEB_PAGE="$PWD/build-web/vavozazuza.html"
cmake --build build-windows -j"$jobs"
# Wine sets up its prefix on the first start, which takes a while: do it before the tests run.
cmake/wine-run.sh cmd /c exit
ctest --test-dir build-windows --output-on-failure -j"$jobs"

# The Linux program and the benchmark's file generator, built here, to compare with.
cmake -S . -B build-windows/linux-reference -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_TESTS=OFF \
  >/dev/null
cmake --build build-windows/linux-reference --target Vavozazuza -j"$jobs" >/dev/null
c++ -std=c++20 -O2 bench/genXsects.cpp -o build-windows/linux-reference/genXsects
sh tests/compare_platforms.sh build-windows/linux-reference/src/filter/Vavozazuza \
  cmake/wine-run.sh build-windows/src/filter/Vavozazuza.exe \
  build-windows/linux-reference/genXsects tests/cases examples/river.txt

(cd build-windows && cpack -G ZIP >/dev/null)
echo "Windows release: $(ls build-windows/vavozazuza-*-win64.zip)"
