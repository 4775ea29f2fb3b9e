#!/bin/sh
# The sweep on the bundled example, checked against the filter itself: for every pair of the
# default lists, the points out that the sweep reports are the surface point lines that
# Vavozazuza writes with that pair, and with --max-points 10 those it writes with that pair and
# --max-points 10; the recommended pair keeps every cross-section within the limit, no pair
# within it keeps fewer points, and the CSV marks it in its last column.
#
#   tests/sweep_example.sh REPORT FILTER EXAMPLE
#
# Ends with "sweep_example: N passed, M failed" and exits 1 when any check failed.

if [ "$#" -ne 3 ]; then
    echo "usage: $0 REPORT FILTER EXAMPLE" >&2
    exit 2
fi
report=$1
filter=$2
example=$3
name=sweep_example
. "$(dirname "$0")/checks.sh"

status=0
"$report" --sweep --max-deviation 0.25 --csv "$top/s.csv" "$example" "$top/sweep.html" \
    >"$top/table.txt" 2>"$top/stderr.txt" || status=$?
check "$status" 0 "exit status"
check "$(cat "$top/stderr.txt")" "" "messages"
check "$(wc -l <"$top/table.txt" | tr -d ' ')" 58 "table lines (header, 56 pairs, recommendation)"
check "$(sed 1d "$top/s.csv" | wc -l | tr -d ' ')" 56 "CSV rows"

# The lines of each surface line in the filter's output: from SURFACE LINE: to the next keyword.
points_written() {
    awk '/SURFACE LINE:/ { inside = 1; next } inside && /:/ { inside = 0 } inside { n++ }
         END { print n + 0 }' "$1"
}
# Compares the sweep's CSV rows on standard input with the filter run with each pair and the
# options given; prints the number of pairs that differ.
compare_with_filter() {
    mismatches=0
    while IFS=, read -r distance slope out rest; do
        "$filter" "$@" "$example" "$top/thinned.txt" "$distance" "$slope" 2>/dev/null
        written=$(points_written "$top/thinned.txt")
        if [ "$written" != "$out" ]; then
            echo "pair $distance $slope $*: the sweep says $out points out, the filter writes $written" >&2
            mismatches=$((mismatches + 1))
        fi
    done
    echo "$mismatches"
}
tr -d '\r' <"$top/s.csv" | sed 1d >"$top/rows.csv"
check "$(compare_with_filter <"$top/rows.csv")" 0 "pairs whose points out differ from the filter's"

status=0
"$report" --sweep --max-points 10 --csv "$top/f.csv" "$example" "$top/sweep.html" \
    >/dev/null 2>"$top/stderr.txt" || status=$?
tr -d '\r' <"$top/f.csv" | sed 1d >"$top/fitted.csv"
check "$status" 0 "exit status with --max-points 10"
check "$(cat "$top/stderr.txt")" "" "messages with --max-points 10"
check "$(compare_with_filter --max-points 10 <"$top/fitted.csv")" 0 \
    "pairs whose points out differ from the filter's with --max-points 10"

# The recommendation: within the limit (beyond limits 0), the fewest points out among those,
# and the only row of the CSV marked recommended, also when the CSV goes to standard output.
recommended=$(tail -n 1 "$top/table.txt" | sed -n 's/^Recommended: distance \([0-9.]*\), slope \([0-9.]*\) .*/\1,\2/p')
check "$(grep -c "^$recommended,.*,0,yes\$" "$top/rows.csv")" 1 "the recommended pair $recommended is within the limit and marked"
check "$(grep -c ',yes$' "$top/rows.csv")" 1 "rows marked recommended"
fewest=$(awk -F, '$8 == 0 { if (best == "" || $3 < best) best = $3 } END { print best }' "$top/rows.csv")
check "$(grep "^$recommended," "$top/rows.csv" | cut -d, -f3)" "$fewest" "points out of the recommended pair"
"$report" --sweep --max-deviation 0.25 --csv - "$example" "$top/sweep.html" 2>/dev/null |
    tr -d '\r' | grep ',yes$' | cut -d, -f1,2 >"$top/stdout_yes.txt"
check "$(cat "$top/stdout_yes.txt")" "$recommended" "the recommended pair in the CSV on standard output"

finish
