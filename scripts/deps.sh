#!/bin/sh
# Installs what building and testing need when a fresh Debian or Ubuntu machine lacks it:
# cmake, a C++ compiler and GoogleTest; with the argument clang also clang, with chromium also
# the browser that the report page test opens, with windows the MinGW-w64 cross compiler, Wine
# and what the Windows build and its tests use. Does nothing when all are present.
set -eu
missing=""
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v c++ >/dev/null 2>&1 || missing="$missing g++"
[ -f /usr/include/gtest/gtest.h ] || missing="$missing libgtest-dev"
for tool in "$@"; do
  case "$tool" in
  # clang and its sanitizer and libFuzzer runtimes, for the fuzz target.
  clang)
    if command -v clang++ >/dev/null 2>&1; then
      runtime="$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a"
      [ -f "$runtime" ] || missing="$missing libclang-rt-dev"
    else
      missing="$missing clang libclang-rt-dev"
    fi
    ;;
  chromium) command -v chromium >/dev/null 2>&1 || missing="$missing chromium" ;;
  # The Debian package and its checks: dpkg-shlibdeps (dpkg-dev) and file for cpack's
  # dependency list, groff (from groff-base) for the manual-page checks, lintian for Debian's
  # own checks of the package, man (from man-db) to read the installed pages.
  package)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || missing="$missing dpkg-dev"
    command -v file >/dev/null 2>&1 || missing="$missing file"
    command -v groff >/dev/null 2>&1 || missing="$missing groff-base"
    command -v lintian >/dev/null 2>&1 || missing="$missing lintian"
    command -v man >/dev/null 2>&1 || missing="$missing man-db"
    ;;
  # The Windows build: the cross compiler, Wine to run its tests, GoogleTest's sources to build
  # with the cross compiler, groff for the manual pages as text.
  windows)
    command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 ||
      missing="$missing g++-mingw-w64-x86-64-posix"
    command -v wine >/dev/null 2>&1 || missing="$missing wine wine64"
    [ -f /usr/src/googletest/CMakeLists.txt ] || missing="$missing googletest"
    command -v groff >/dev/null 2>&1 || missing="$missing groff-base"
    command -v flock >/dev/null 2>&1 || missing="$missing util-linux"
    ;;
  esac
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
