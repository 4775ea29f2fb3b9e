#!/bin/sh
# The report page as a browser shows it: builds the page of the bundled example, opens it in
# headless Chromium, and checks the page it rendered (one plot per cross-section, each with its
# vertical exaggeration, the summary figures of the table's summary line, the map with a line for
# each cross-section, links that lead somewhere, nothing fetched from outside), a screenshot of it,
# and the page printed to PDF, rendered by pdftoppm: the vertices must show in it, and the crosses
# of the points removed to fit under --max-points in a page of their own, and on a dense
# cross-section of 2 000 points and 90 of relief a removed point 0.2 off the thinned profile must
# show as a bar in the deviation strip.
#
#   tests/report_browser.sh BIN EXAMPLE PPMCOLOUR
#
# PPMCOLOUR is the tool that counts the pixels of a colour in PPM images (tests/tools). Exits 77
# (skipped) when Chromium is not installed; otherwise ends with
# "report_browser: N passed, M failed" and exits 1 when any check failed.

if [ "$#" -ne 3 ]; then
    echo "usage: $0 BIN EXAMPLE PPMCOLOUR" >&2
    exit 2
fi
bin=$1
example=$2
ppmcolour=$3

name=report_browser
. "$(dirname "$0")/checks.sh"
find_browser

page=$top/report.html
if "$bin" "$example" "$page" 2 0.02 >"$top/table.txt" 2>"$top/stderr.txt"; then
    pass
else
    fail "the report program failed: $(cat "$top/stderr.txt")"
fi

# The summary line: "N cross-sections: IN points in, OUT out, R% fewer; largest deviation D in ..."
summary=$(tail -n 1 "$top/table.txt")
count=$(echo "$summary" | sed -n 's/^\([0-9]*\) cross-sections\{0,1\}: .*/\1/p')
points_in=$(echo "$summary" | sed -n 's/.*: \([0-9]*\) points in, .*/\1/p')
points_out=$(echo "$summary" | sed -n 's/.* points in, \([0-9]*\) out, .*/\1/p')
reduction=$(echo "$summary" | sed -n 's/.* out, \([0-9.]*\)% fewer.*/\1/p')
deviation=$(echo "$summary" | sed -n 's/.*largest deviation \([0-9.]*\).*/\1/p')
expected=$(grep -c '^[[:space:]]*CROSS-SECTION:' "$example")
if [ -n "$count" ] && [ "$count" = "$expected" ] && [ -n "$points_in" ] && [ -n "$points_out" ] &&
    [ -n "$reduction" ] && [ -n "$deviation" ]; then
    pass
else
    fail "summary line of the table: '$summary' (the example has $expected cross-sections)"
fi

# The page as the browser built it; counts are grouped with thin spaces on the page.
dom=$top/dom.html
run_browser --dump-dom "file://$page" >"$dom"
sed 's/\xe2\x80\x89//g' "$dom" >"$top/plain.html"
plots=$(grep -o '<svg class="plot"' "$dom" | wc -l)
if [ "$plots" -eq "$expected" ]; then
    pass
else
    fail "$plots plots in the rendered page, expected one per cross-section ($expected)"
fi
exaggerations=$(grep -o 'vertical exaggeration [0-9.]*' "$dom" | wc -l)
if [ "$exaggerations" -eq "$expected" ]; then
    pass
else
    fail "$exaggerations plots state their vertical exaggeration, expected $expected"
fi
for figure in "<dt>Cross-sections</dt><dd>$count" "<dt>Points in</dt><dd>$points_in</dd>" \
    "<dt>Points out</dt><dd>$points_out</dd>" "<dt>Reduction</dt><dd>$reduction %</dd>" \
    "<dt>Largest deviation</dt><dd>$deviation<small>"; do
    if grep -qF "$figure" "$top/plain.html"; then
        pass
    else
        fail "summary figure missing from the rendered page: $figure"
    fi
done

# The map above the plots: one line for each cross-section of the example, each of which has
# a place in plan; every link of the page leads to an element of it, and nothing outside the page
# is referred to (the SVG namespace is a name, not a request).
maps=$(grep -o '<svg class="map"' "$dom" | wc -l)
lines=$(sed -n '/<svg class="map"/,/<\/svg>/p' "$dom" | grep -o '<path d="' | wc -l)
check "$maps $lines" "1 $expected" "the map and its lines, one per cross-section"
missing=""
for target in $(grep -o 'href="#[^"]*"' "$dom" | sed 's/^href="#//; s/"$//' | sort -u); do
    grep -q "id=\"$target\"" "$dom" || missing="$missing $target"
done
check "${missing:-none}" none "links that lead to no element of the page"
outside=$(grep -oE '(src|href)="[^#"][^"]*"|url\(|@import|<link' "$page" | head -n 3)
check "${outside:-none}" none "references to anything outside the page"

check_screenshot "$page"

# The page printed: the vertices are the only marks in their colour, which nothing else on the
# page uses, so their pixels in the printed pages count them. At 96 dots per inch a plot on A4
# landscape is about 850 pixels wide for its view box of 960, a vertex square of 8 some 7 pixels
# a side; 24 pixels a vertex is less than half of that, and more than the key's swatches, one
# per plot, show without the vertices.
colour=$(sed -n 's/.*--vertex: #\([0-9a-fA-F]\{6\}\);.*/\1/p' "$page" | head -n 1)
uses=$(grep -io "#$colour" "$page" | wc -l)
vertices=$(grep -o 'class="vertex" d="[^"]*"' "$page" | grep -o M | wc -l)
if [ -n "$colour" ] && [ "$uses" -eq 1 ] && ! grep 'var(--vertex)' "$page" | grep -qv 'vertex {'; then
    pass
else
    fail "the vertex colour '#$colour' is set $uses times, or used by more than the vertices"
fi
printed_pixels "$page" "$colour" "$ppmcolour"
if [ -n "$pixels" ] && [ "$vertices" -gt 0 ] && [ "$pixels" -ge $((vertices * 24)) ]; then
    pass
else
    fail "printed pages show ${pixels:-no} pixels of the vertex colour #$colour for $vertices vertices (at least 24 each expected)"
fi

# Fitted under 6 points, the example's cross-sections lose 12 points to the fit, drawn as crosses
# in a colour of their own that only they and the key's swatch, one per plot, use. A cross of 7
# by 7 shows some 20 pixels in print; 12 a cross is more than the swatches alone show.
"$bin" --max-points 6 "$example" "$top/fitted.html" 2 0.02 >/dev/null
fit=$(sed -n 's/.*--fit: #\([0-9a-fA-F]\{6\}\);.*/\1/p' "$top/fitted.html" | head -n 1)
uses=$(grep -io "#$fit" "$top/fitted.html" | wc -l)
crosses=$(grep -o 'class="fit" d="[^"]*"' "$top/fitted.html" | grep -o M | wc -l)
check "$uses $crosses" "1 12" "the fit colour set once, and the crosses of the points removed to fit"
printed_pixels "$top/fitted.html" "$fit" "$ppmcolour"
if [ -n "$pixels" ] && [ "$pixels" -ge $((crosses * 12)) ]; then
    pass
else
    fail "printed pages show ${pixels:-no} pixels of the fit colour #$fit for $crosses crosses (at least 12 each expected)"
fi

# A dense cross-section: 2 000 points every 0.5 on straight runs rising and falling by 90, thinned
# to its corners. Point 1100 lifted by 0.2 strays by about that much from the thinned profile;
# with the limit at 0.25 its bar is some 45 pixels tall in print against the 2-pixel stubs of
# points on the profile, on the same scale in both pages. Only the strip's bars and the key's
# swatch use the bar colour.
dense_page() {
    awk -v lift="$1" 'BEGIN {
        print "BEGIN CROSS-SECTIONS:\nCROSS-SECTION: dense\nSURFACE LINE:"
        for (i = 0; i < 2000; ++i) {
            p = i % 400
            z = 100 + (p < 200 ? p : 400 - p) * 0.45
            if (i == 1100) z += lift
            printf "%.1f,0,%.3f\n", i * 0.5, z
        }
        print "END:\nEND CROSS-SECTIONS:"
    }' >"$top/dense.txt"
    "$bin" --max-deviation 0.25 "$top/dense.txt" "$top/dense$1.html" 1 0.2 >"$top/dense$1.table"
}
dense_page 0
dense_page 0.2
bar=$(sed -n 's/.*--bar: #\([0-9a-fA-F]\{6\}\);.*/\1/p' "$page" | head -n 1)
uses=$(grep -io "#$bar" "$page" | wc -l)
if [ -n "$bar" ] && [ "$uses" -eq 1 ] && ! grep 'var(--bar)' "$page" | grep -qv 'bar {'; then
    pass
else
    fail "the bar colour '#$bar' is set $uses times, or used by more than the bars and their key"
fi
deviation=$(sed -n 2p "$top/dense0.2.table" | awk '{ print $6 }')
check "$deviation" 0.198 "largest deviation of the dense cross-section with the lifted point"
printed_pixels "$top/dense0.html" "$bar" "$ppmcolour"
flat=$pixels
printed_pixels "$top/dense0.2.html" "$bar" "$ppmcolour"
if [ -n "$flat" ] && [ -n "$pixels" ] && [ "$pixels" -ge $((flat + 30)) ]; then
    pass
else
    fail "a 0.2 deviation adds $((${pixels:-0} - ${flat:-0})) printed pixels of the bar colour #$bar to ${flat:-none} (at least 30 expected)"
fi

finish
