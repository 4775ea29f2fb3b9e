#!/bin/sh
# Checks that the C++ sources and headers are formatted as .clang-format says, without changing
# them: shows every difference and exits 1 when there is one. Installs clang-format if missing.
# clang-format -i FILE reformats a file.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh format
files=$(find src include code tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) |
  LC_ALL=C sort)
count=$(printf '%s\n' "$files" | wc -l)
if ! printf '%s\n' "$files" | xargs clang-format --dry-run --Werror; then
  echo "format: the files named above are not formatted as .clang-format says ($(clang-format --version))"
  exit 1
fi
echo "format: $count files formatted as .clang-format says"
