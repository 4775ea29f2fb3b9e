#!/bin/sh
# The report's limits and CSV on the bundled example, as a batch script would use them. Thinned
# with 2 and 0.02, VZ-1040, VZ-1080 and VZ-1120 keep 12, 10 and 8 points, 4 of them vertices
# (the cut lines' ends are the surface lines' ends). Fitted under 10 points, VZ-1040 loses 2 and
# every cross-section is within the limit: status 0. Under 3, each keeps exactly its 4 vertices
# and is beyond "points": status 2. The CSV has its header and three rows, and a mistyped
# tolerance or point limit leaves an existing page and CSV as they were.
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

# Name, beyond limits and removed to fit of each row of the text table.
table_columns() {
    sed -n 's/^\(VZ-[0-9]*\) .* \([a-z-][a-z-]*\)  *\([0-9][0-9]*\)$/\1 \2 \3/p' "$top/table.txt" |
        tr '\n' ' '
}

status=0
"$bin" --max-points 10 --csv "$top/t.csv" "$example" "$top/page.html" 2 0.02 \
    >"$top/table.txt" 2>"$top/stderr.txt" || status=$?
check "$status" 0 "exit status with every cross-section fitted under the limit"
check "$(cat "$top/stderr.txt")" "" "messages"
check "$(tail -n 1 "$top/table.txt" | sed 's/.*; //')" "0 beyond limits" "end of the summary line"
check "$(table_columns)" "VZ-1040 - 2 VZ-1080 - 0 VZ-1120 - 0 " \
    "the table's beyond limits and removed to fit columns"

check "$(wc -l <"$top/t.csv" | tr -d ' ')" 4 "CSV lines"
check "$(head -n 1 "$top/t.csv")" "cross-section,points in,points out,reduction %,vertices kept,max deviation,station of max deviation,area,lowest change,beyond limits,removed to fit$cr" "CSV header"
# Name, points in, points out, vertices kept, beyond limits and removed to fit of each row.
check "$(sed 1d "$top/t.csv" | tr -d '\r' | awk -F, '{ print $1, $2, $3, $5, $10 "." $11 }' | tr '\n' ' ')" \
    "VZ-1040 41 10 4 .2 VZ-1080 37 10 4 .0 VZ-1120 45 8 4 .0 " "CSV rows"

# Under 3 points only the vertices stay, and they are more.
status=0
"$bin" --max-points=3 --csv "$top/t.csv" "$example" "$top/page.html" 2 0.02 \
    >"$top/table.txt" 2>"$top/stderr.txt" || status=$?
check "$status" 2 "exit status with cross-sections beyond the point limit"
check "$(cat "$top/stderr.txt")" "" "messages beyond the point limit"
check "$(tail -n 1 "$top/table.txt" | sed 's/.*; //')" "3 beyond limits" "end of the summary line beyond the point limit"
check "$(table_columns)" "VZ-1040 points 8 VZ-1080 points 6 VZ-1120 points 4 " \
    "the table's columns beyond the point limit"
check "$(sed 1d "$top/t.csv" | tr -d '\r' | awk -F, '{ print $1, $3, $10, $11 }' | tr '\n' ' ')" \
    "VZ-1040 4 points 8 VZ-1080 4 points 6 VZ-1120 4 points 4 " "CSV rows beyond the point limit"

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

# So is a point limit that is not a whole number of at least 2.
status=0
"$bin" --csv "$top/t.csv" --max-points 1 "$example" "$top/page.html" >"$top/table.txt" \
    2>"$top/stderr.txt" || status=$?
check "$status" 1 "exit status with a point limit of 1"
check "$(cat "$top/stderr.txt")" "The value of --max-points must be a whole number of at least 2." \
    "message for a point limit of 1"
check "$(cat "$top/page.html") $(cat "$top/t.csv")" "old page old csv" "page and CSV after a point limit of 1"

finish
