#!/bin/sh
# Installs what building and testing need when a fresh Debian or Ubuntu machine lacks it:
# cmake, a C++ compiler and GoogleTest. Does nothing when all are present.
set -eu
missing=""
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v c++ >/dev/null 2>&1 || missing="$missing g++"
[ -f /usr/include/gtest/gtest.h ] || missing="$missing libgtest-dev"
for tool in "$@"; do
  case "$tool" in
  clang) command -v clang++ >/dev/null 2>&1 || missing="$missing clang" ;;
  esac
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
