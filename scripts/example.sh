#!/bin/sh
# Builds the filter and thins the bundled example (three river cross-sections) with a distance
# tolerance of 2 m and a slope tolerance of 0.02, then shows what changed.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-example -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_TESTS=OFF >/dev/null
cmake --build build-example -j2 >/dev/null
out=build-example/river-thinned.txt
build-example/src/filter/Vavozazuza examples/river.txt "$out" 2 0.02
echo "== examples/river.txt thinned into $out (distance 2, slope 0.02) =="
echo "surface points in:  $(awk '/SURFACE LINE:/{s=1;next} /:/{s=0} s&&NF' examples/river.txt | wc -l)"
echo "surface points out: $(awk '/SURFACE LINE:/{s=1;next} /:/{s=0} s&&NF' "$out" | wc -l)"
echo
cat "$out"
