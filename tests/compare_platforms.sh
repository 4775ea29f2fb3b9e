#!/bin/sh
# The Windows program must write what the Linux program writes, byte for byte, on every input:
# this runs both on the end-to-end cases, on the example with several tolerance pairs, and on
# generated files of realistic size (LF and CRLF line ends, one huge cross-section), and
# compares the output files, standard error and exit status.
#   compare_platforms.sh LINUX_BIN RUNNER WINDOWS_EXE GENERATOR CASEDIR EXAMPLE
# GENERATOR is bench/genXsects built for this machine. Ends with
# "compare_platforms: N inputs, M differ" and exits 1 when any differs.
set -u
linux=$1
runner=$2
windows=$3
generator=$4
cases=$5
example=$6

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
compared=0
failed=0

# compare LABEL INPUT [DISTANCE [SLOPE]]; the options in $options, if any, go before INPUT.
options=
compare() {
  label=$1
  input=$2
  shift 2
  # shellcheck disable=SC2086 # the options split at blanks
  "$linux" $options "$input" "$work/linux.out" "$@" >"$work/linux.stdout" 2>"$work/linux.err"
  linuxStatus=$?
  # shellcheck disable=SC2086
  "$runner" "$windows" $options "$input" "$work/windows.out" "$@" >"$work/windows.stdout" \
    2>"$work/windows.err"
  windowsStatus=$?
  compared=$((compared + 1))
  if [ "$linuxStatus" != "$windowsStatus" ] || ! cmp -s "$work/linux.out" "$work/windows.out" ||
    ! cmp -s "$work/linux.err" "$work/windows.err" ||
    ! cmp -s "$work/linux.stdout" "$work/windows.stdout"; then
    echo "FAIL: $label: the programs differ (status $linuxStatus on Linux, $windowsStatus on Windows)"
    cmp "$work/linux.out" "$work/windows.out"
    failed=$((failed + 1))
  fi
}

for input in "$cases"/*.in; do
  name=$(basename "$input" .in)
  args=
  [ -f "$cases/$name.args" ] && IFS= read -r args <"$cases/$name.args"
  # shellcheck disable=SC2086 # the arguments file holds the tolerances, split at blanks
  compare "case $name" "$input" $args
done
for tolerances in "" "2 0.02" "0.5 0.001" "0 0" "25 0.1"; do
  # shellcheck disable=SC2086
  compare "example with tolerances [$tolerances]" "$example" $tolerances
done
"$generator" "$work/reach.txt" --bytes 40000000 --seed 7 >/dev/null
"$generator" "$work/reach-crlf.txt" --bytes 20000000 --seed 8 --crlf >/dev/null
"$generator" "$work/huge.txt" --huge 300000 --seed 9 >/dev/null
for input in reach.txt reach-crlf.txt huge.txt; do
  for tolerances in "" "1 0.001" "0.1 0.0001"; do
    # shellcheck disable=SC2086
    compare "generated $input with tolerances [$tolerances]" "$work/$input" $tolerances
  done
done

# Fitted under point limits that many cross-sections break, some of them by their vertices alone.
for limit in 3 20 200; do
  options="--max-points $limit"
  compare "example fitted under $limit" "$example" 0.5 0.001
  for input in reach.txt reach-crlf.txt huge.txt; do
    compare "generated $input fitted under $limit" "$work/$input" 0.1 0.0001
  done
done
options=

echo "compare_platforms: $compared inputs, $failed differ"
[ "$failed" -eq 0 ]
