#!/bin/sh
# Installs with apt-get what building and testing need when a Debian or Ubuntu machine lacks it:
# always cmake, a C++ compiler, GoogleTest and the header-only number conversions (fast_float,
# {fmt}), and for each argument what goes with it:
#   clang     clang and its sanitizer and libFuzzer runtimes, for the fuzz target
#   chromium  the browser that the report page test opens, and poppler-utils, whose pdftoppm
#             renders the page it prints
#   web       emscripten, which compiles the browser page, Chromium and Node.js with npm, which
#             run its tests
#   gdal      gdal-bin, whose ogrinfo reads back the report's GeoJSON layer in its test
#   package   what the Debian package and its checks use
#   windows   the MinGW-w64 cross compiler, Wine and what the Windows build and its tests use
#   bench     Google Benchmark and the tools bench/run.sh measures with
#   format    clang-format
#   tidy      clang-tidy
# Does nothing when all are present. Runs apt-get as root, or through sudo; with neither, prints
# the command to run as root and exits 1.
set -eu
missing=""
need() { missing="$missing $*"; }

# The libFuzzer runtime of this machine's architecture: clang names it after the architecture
# (lib/linux/libclang_rt.fuzzer-x86_64.a), or keeps it in a directory of the target.
fuzzerRuntime() {
  arch=$(uname -m)
  case "$arch" in
  i?86) arch=i386 ;;
  armv7* | armv8l) arch=armhf ;;
  esac
  runtime=$(clang++ -print-file-name="libclang_rt.fuzzer-$arch.a" 2>/dev/null) || runtime=""
  [ -f "$runtime" ] && return 0
  runtimeDir=$(clang++ -print-runtime-dir 2>/dev/null) || return 1
  [ -f "$runtimeDir/libclang_rt.fuzzer.a" ]
}

command -v cmake >/dev/null 2>&1 || need cmake
command -v c++ >/dev/null 2>&1 || need g++
[ -f /usr/include/gtest/gtest.h ] || need libgtest-dev
[ -f /usr/include/fast_float/fast_float.h ] || need libfast-float-dev
[ -f /usr/include/fmt/format.h ] || need libfmt-dev
for tool in "$@"; do
  case "$tool" in
  clang)
    if command -v clang++ >/dev/null 2>&1; then
      fuzzerRuntime || need libclang-rt-dev
    else
      need clang libclang-rt-dev
    fi
    ;;
  chromium)
    command -v chromium >/dev/null 2>&1 || need chromium
    command -v pdftoppm >/dev/null 2>&1 || need poppler-utils
    ;;
  web)
    command -v emcc >/dev/null 2>&1 || need emscripten
    command -v chromium >/dev/null 2>&1 || need chromium
    command -v node >/dev/null 2>&1 || need nodejs
    command -v npm >/dev/null 2>&1 || need npm
    ;;
  gdal) command -v ogrinfo >/dev/null 2>&1 || need gdal-bin ;;
  # dpkg-shlibdeps (dpkg-dev) and file for cpack's dependency list, groff (from groff-base) for
  # the manual-page checks, lintian for Debian's own checks of the package, man (from man-db)
  # to read the installed pages.
  package)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || need dpkg-dev
    command -v file >/dev/null 2>&1 || need file
    command -v groff >/dev/null 2>&1 || need groff-base
    command -v lintian >/dev/null 2>&1 || need lintian
    command -v man >/dev/null 2>&1 || need man-db
    ;;
  # The cross compiler, Wine to run its tests, GoogleTest's sources to build with the cross
  # compiler, groff for the manual pages as text, flock (from util-linux) for the Wine prefix.
  windows)
    command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || need g++-mingw-w64-x86-64-posix
    command -v wine >/dev/null 2>&1 || need wine wine64
    [ -f /usr/src/googletest/CMakeLists.txt ] || need googletest
    command -v groff >/dev/null 2>&1 || need groff-base
    command -v flock >/dev/null 2>&1 || need util-linux
    ;;
  # microBench links Google Benchmark; bench/run.sh is a bash script that takes the peak memory
  # from GNU time and lays out its table with column.
  bench)
    [ -f /usr/include/benchmark/benchmark.h ] || need libbenchmark-dev
    command -v bash >/dev/null 2>&1 || need bash
    [ -x /usr/bin/time ] || need time
    command -v column >/dev/null 2>&1 || need bsdextrautils
    ;;
  format) command -v clang-format >/dev/null 2>&1 || need clang-format ;;
  tidy) command -v clang-tidy >/dev/null 2>&1 || need clang-tidy ;;
  *)
    echo "scripts/deps.sh: unknown argument '$tool'" >&2
    exit 2
    ;;
  esac
done
[ -z "$missing" ] && exit 0

# The command a user without root rights is asked to run.
tellRoot() {
  echo "scripts/deps.sh: $1. As root, run:" >&2
  echo "  apt-get update && apt-get install -y$missing" >&2
  exit 1
}
command -v apt-get >/dev/null 2>&1 ||
  {
    echo "scripts/deps.sh: no apt-get here; install these packages or their equivalents:$missing" >&2
    exit 1
  }
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  tellRoot "installing needs root, and there is no sudo"
fi
echo "Installing:$missing"
# env passes the frontend setting on through sudo, which would drop it from the environment.
# shellcheck disable=SC2086
{ $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing; } ||
  tellRoot "apt-get could not install them"
