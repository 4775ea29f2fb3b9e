#!/bin/sh
# The report's limits and CSV on the bundled example, as a batch script would use them: with at
# most 10 points per cross-section, VZ-1040 (12 out) is beyond "points" and VZ-1080 (exactly 10)
# is not; the status is 2, the CSV has its header and three rows; and a mistyped tolerance
# leaves an existing page and CSV as they were.
#
#   tests/report_limits.sh BIN EXAMPLE
#
# Ends with "report_limits: N passed, M failed" and exits 1 when any check failed.

if [ "$#" -ne 2 ]; then
    echo "usage: $0 BIN EXAMPLE" >&2
    exit 2
fi
bin=$1
example=$2
name=report_limits
. "$(dirname "$0")/checks.sh"
cr=$(printf '\r')

status=0
"$bin" --max-points 10 --csv "$top/t.csv" "$example" "$top/page.html" 2 0.02 \
    >"$top/table.txt" 2>"$top/stderr.txt" || status=$?
check "$status" 2 "exit status with a cross-section beyond a limit"
check "$(cat "$top/stderr.txt")" "" "messages"
check "$(tail -n 1 "$top/table.txt" | sed 's/.*; //')" "1 beyond limits" "end of the summary line"
check "$(sed -n 's/^\(VZ-[0-9]*\) .* \([a-z-]*\)$/\1 \2/p' "$top/table.txt" | tr '\n' ' ')" \
    "VZ-1040 points VZ-1080 - VZ-1120 - " "the table's beyond limits column"

check "$(wc -l <"$top/t.csv" | tr -d ' ')" 4 "CSV lines"
check "$(head -n 1 "$top/t.csv")" "cross-section,points in,points out,reduction %,vertices kept,max deviation,station of max deviation,area,lowest change,beyond limits$cr" "CSV header"
# Name, points in, points out, vertices kept and beyond limits of each row; the counts are
# those of the README's table of the example.
check "$(sed 1d "$top/t.csv" | tr -d '\r' | awk -F, '{ print $1, $2, $3, $5, $10 "." }' | tr '\n' ' ')" \
    "VZ-1040 41 12 4 points. VZ-1080 37 10 4 . VZ-1120 45 8 4 . " "CSV rows"

# Within every limit: status 0.
status=0
"$bin" --max-points 12 --max-deviation 0.236 --max-rise=0.1 "$example" "$top/page.html" 2 0.02 \
    >"$top/table.txt" 2>&1 || status=$?
check "$status" 0 "exit status within the limits"
check "$(tail -n 1 "$top/table.txt" | sed 's/.*; //')" "0 beyond limits" "end of the summary line within the limits"

# A mistyped tolerance is found before either output is opened.
echo "old page" >"$top/page.html"
echo "old csv" >"$top/t.csv"
status=0
"$bin" --csv "$top/t.csv" "$example" "$top/page.html" 2 0.02x >"$top/table.txt" 2>"$top/stderr.txt" ||
    status=$?
check "$status" 1 "exit status with a mistyped tolerance"
check "$(cat "$top/stderr.txt")" "Slope tolerance must be a number." "message for a mistyped tolerance"
check "$(cat "$top/page.html") $(cat "$top/t.csv")" "old page old csv" "page and CSV after a mistyped tolerance"

finish
