#!/bin/sh
# The sweep page as a browser shows it: sweeps the bundled example over the default lists with a
# deviation limit, opens the page in headless Chromium, and checks the page it rendered (one grid
# cell per pair, one recommended cell, the command line of the recommendation, the map of its
# deviations, the trade-off plot, its labels clear of each other, of the limit line and of the
# ring, nothing fetched from outside), a screenshot of it, and the page printed to PDF, rendered
# by pdftoppm: the plot's points must show in it.
#
#   tests/sweep_browser.sh BIN EXAMPLE PPMCOLOUR
#
# PPMCOLOUR is the tool that counts the pixels of a colour in PPM images (tests/tools). Exits 77
# (skipped) when Chromium is not installed; otherwise ends with
# "sweep_browser: N passed, M failed" and exits 1 when any check failed.

if [ "$#" -ne 3 ]; then
    echo "usage: $0 BIN EXAMPLE PPMCOLOUR" >&2
    exit 2
fi
bin=$1
example=$2
ppmcolour=$3

name=sweep_browser
. "$(dirname "$0")/checks.sh"
find_browser

page=$top/sweep.html
if "$bin" --sweep --max-deviation 0.25 "$example" "$page" >"$top/table.txt" 2>"$top/stderr.txt"; then
    pass
else
    fail "the sweep failed with status $?: $(cat "$top/stderr.txt")"
fi

# The default lists: distances 0.1 0.25 0.5 1 2 5 10 20, slopes 0.0001 0.0005 0.001 0.005 0.01
# 0.02 0.05.
pairs=$((8 * 7))
dom=$top/dom.html
run_browser --dump-dom "file://$page" >"$dom"
cells=$(grep -o '<td class="pair[^"]*"' "$dom" | wc -l)
if [ "$cells" -eq "$pairs" ] && grep -q "8 distances × 7 slopes = $pairs pairs" "$dom"; then
    pass
else
    fail "$cells grid cells in the rendered page, expected one per pair ($pairs)"
fi
recommended=$(grep -o '<td class="pair[^"]*recommended[^"]*"' "$dom" | wc -l)
if [ "$recommended" -eq 1 ]; then
    pass
else
    fail "$recommended recommended cells, expected 1"
fi

# The command line names the example as given and the pair of the recommended cell.
cell=$(grep -o '<td class="pair[^"]*recommended[^>]*>' "$dom")
distance=$(echo "$cell" | sed -n 's/.*title="distance \([^,"]*\), slope [^"]*".*/\1/p')
slope=$(echo "$cell" | sed -n 's/.*title="distance [^,"]*, slope \([^"]*\)".*/\1/p')
command="<code>Vavozazuza $example thinned.txt $distance $slope</code>"
if [ -n "$distance" ] && [ -n "$slope" ] && grep -qF "$command" "$dom"; then
    pass
else
    fail "the command line '$command' of the recommended cell is not on the page"
fi
if grep -q '<svg class="tradeoff"' "$dom" && grep -q '<path class="front"' "$dom"; then
    pass
else
    fail "no trade-off plot with its front in the rendered page"
fi

# The map of the recommended pair's deviations: one line for each cross-section of the example,
# none a link, since the page has no place of its own for a cross-section; and nothing outside
# the page is referred to.
expected=$(grep -c '^[[:space:]]*CROSS-SECTION:' "$example")
sed -n '/<svg class="map"/,/<\/svg>/p' "$dom" >"$top/map.svg"
maps=$(grep -o '<svg class="map"' "$dom" | wc -l)
lines=$(grep -o '<path d="' "$top/map.svg" | wc -l)
links=$(grep -o '<a ' "$top/map.svg" | wc -l)
check "$maps $lines $links" "1 $expected 0" "the map, its lines (one per cross-section) and links"
outside=$(grep -oE '(src|href)="[^#"][^"]*"|url\(|@import|<link' "$page" | head -n 3)
check "${outside:-none}" none "references to anything outside the page"

check_screenshot "$page"

# The plot's labels as the browser lays them out: none overlaps another, the dashed limit line
# or the recommended pair's ring. A copy of the page measures them with a script and writes what
# it found into the DOM; the page itself runs no script.
cat >"$top/measure.js" <<'JS'
const boxes = (selector) => [...document.querySelectorAll(selector)].map((e) => e.getBBox());
const cross = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
    a.y < b.y + b.height && b.y < a.y + a.height;
const labels = boxes("svg.tradeoff text.label");
const marks = boxes("svg.tradeoff path.limit, svg.tradeoff path.rec");
let found = 0;
labels.forEach((a, i) => {
    labels.forEach((b, j) => { if (i < j && cross(a, b)) found++; });
    marks.forEach((m) => { if (cross(a, m)) found++; });
});
document.body.setAttribute("data-overlaps", labels.length + " labels, " + found + " overlaps");
JS
overlaps() {
    { sed 's|</body>||; s|</html>||' "$1"; printf '<script>'; cat "$top/measure.js"
      printf '</script></body></html>\n'; } >"$top/measured.html"
    run_browser --dump-dom "file://$top/measured.html" | grep -o 'data-overlaps="[^"]*"'
}
for limits in "--max-deviation 0.25" "--max-deviation 0.05 --max-points 30" "--max-rise 0.05"; do
    # shellcheck disable=SC2086 # the limits are words of their own
    "$bin" --sweep $limits "$example" "$top/limits.html" >/dev/null 2>&1
    found=$(overlaps "$top/limits.html")
    case $found in
    *" labels, 0 overlaps\"") pass ;;
    *) fail "labels of the plot with $limits: ${found:-not measured}" ;;
    esac
done

# The page printed: the points of the pairs within the limits are the only marks in their
# colour but for one swatch of the key, so their pixels in the printed pages count them. At 96
# dots per inch the plot on A4 landscape is about 1000 pixels wide for its view box of 960, a
# point of radius 4 some 50 pixels; points may cover each other, so each place where a point is
# drawn (to the view box's pixel) must show 20 pixels, more than the key's swatch alone.
colour=$(sed -n 's/.*--point: #\([0-9a-fA-F]\{6\}\);.*/\1/p' "$page" | head -n 1)
uses=$(grep -io "#$colour" "$page" | wc -l)
places=$(grep -o 'class="within" d="[^"]*"' "$page" | grep -o 'M[0-9.]* [0-9.]*' |
    awk '{ printf "%d %d\n", substr($1, 2), $2 }' | sort -u | wc -l)
if [ -n "$colour" ] && [ "$uses" -eq 1 ] && ! grep 'var(--point)' "$page" | grep -qv 'within {'; then
    pass
else
    fail "the point colour '#$colour' is set $uses times, or used by more than the points"
fi
printed_pixels "$page" "$colour" "$ppmcolour"
if [ -n "$pixels" ] && [ "$places" -gt 0 ] && [ "$pixels" -ge $((places * 20)) ]; then
    pass
else
    fail "printed pages show ${pixels:-no} pixels of the point colour #$colour for $places points (at least 20 each expected)"
fi

finish
