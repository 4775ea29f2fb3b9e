#!/bin/sh
# Inputs far larger than a test file usually is: a 200 MB line, copied and inside a surface
# line, and one cross-section of a million surface points. Each must come through whole.
# usage: large_inputs.sh BIN
# The files, some 600 MB at the most, go into a scratch directory made by mktemp (in TMPDIR,
# by default /tmp), named on the first line, and removed at the end, on failure and on an
# interrupt too.
set -eu
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal ends the script through exit, so that the EXIT trap runs.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
echo "large inputs: scratch directory $work"
failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}

head -c 200000000 /dev/zero | tr '\0' 'x' >"$work/line"

# A 200 MB line outside any section is copied and gains its newline.
cp "$work/line" "$work/in"
"$bin" "$work/in" "$work/out" || fail "200 MB line: exit status $?"
printf '\n' >>"$work/in"
cmp -s "$work/in" "$work/out" || fail "200 MB line outside a section is not copied unchanged"

# The same line as a surface line is no point, so it is written back in its place.
{
  printf 'BEGIN CROSS-SECTIONS:\nSURFACE LINE:\n'
  cat "$work/line"
  printf '\nEND:\nEND CROSS-SECTIONS:\n'
} >"$work/in"
rm "$work/line"
"$bin" "$work/in" "$work/out" || fail "200 MB surface line: exit status $?"
cmp -s "$work/in" "$work/out" || fail "200 MB surface line is not written back unchanged"

# A million points 1 m apart on one straight grade: the distance filter keeps every tenth
# point and the last, and the slope filter then keeps only the two ends.
{
  printf 'BEGIN CROSS-SECTIONS:\nSURFACE LINE:\n'
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%d, 0, %.3f\n", i, i / 1000 }'
  printf 'END:\nEND CROSS-SECTIONS:\n'
} >"$work/in"
printf 'BEGIN CROSS-SECTIONS:\nSURFACE LINE:\n0, 0, 0.000\n999999, 0, 999.999\nEND:\nEND CROSS-SECTIONS:\n' >"$work/expected"
"$bin" "$work/in" "$work/out" || fail "million points: exit status $?"
cmp -s "$work/expected" "$work/out" || fail "million points: not thinned to the two ends"

[ "$failed" -eq 0 ] && echo "large inputs: all passed"
exit "$failed"
