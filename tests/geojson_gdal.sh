#!/bin/sh
# The GeoJSON layer as GDAL reads it: the report's layer of the bundled example, alone, with
# --crs EPSG:2193 and from a sweep, read back by ogrinfo: three features, line strings, the CSV's
# fields, one feature's attributes as the CSV has them, and the reference system. The sweep's
# layer must first equal, byte for byte, the layer of a report run with the pair it recommends;
# that check runs everywhere.
#
#   tests/geojson_gdal.sh BIN EXAMPLE
#
# Exits 77 (skipped) after that first check when ogrinfo (Debian's gdal-bin) is not installed;
# otherwise ends with "geojson_gdal: N passed, M failed" and exits 1 when any check failed.

if [ "$#" -ne 2 ]; then
    echo "usage: $0 BIN EXAMPLE" >&2
    exit 2
fi
bin=$1
example=$2

name=geojson_gdal
. "$(dirname "$0")/checks.sh"

# The sweep with --max-deviation 0.5 recommends distance 5 and slope 0.05 (tests/sweep_example.sh
# and the manual page's example).
"$bin" --sweep --max-deviation 0.5 --geojson "$top/sweep.json" "$example" "$top/sweep.html" \
    >"$top/sweep.txt" 2>"$top/stderr.txt"
check "$?" 0 "the sweep's status ($(cat "$top/stderr.txt"))"
check "$(grep -c '^Recommended: distance 5, slope 0.05 ' "$top/sweep.txt")" 1 "the recommendation"
"$bin" --max-deviation 0.5 --geojson "$top/single.json" "$example" "$top/single.html" 5 0.05 \
    >/dev/null 2>"$top/stderr.txt"
check "$?" 0 "the single run's status ($(cat "$top/stderr.txt"))"
if cmp -s "$top/sweep.json" "$top/single.json"; then
    pass
else
    fail "the sweep's layer differs from the layer of a run with distance 5 and slope 0.05"
fi

if ! command -v ogrinfo >/dev/null 2>&1; then
    echo "ogrinfo not installed (gdal-bin): skipping the checks through GDAL"
    exit 77
fi

"$bin" --geojson "$top/river.json" --csv "$top/river.csv" "$example" "$top/river.html" \
    >/dev/null 2>"$top/stderr.txt"
check "$?" 0 "the report's status ($(cat "$top/stderr.txt"))"
"$bin" --geojson "$top/crs.json" --crs EPSG:2193 "$example" "$top/crs.html" >/dev/null 2>&1
check "$?" 0 "the status with --crs"

# The CSV's first row with the default tolerances, 10 and 0.0005: 41 points, 4 left (the cut
# line's vertices), the lowest point 3.98 up.
row="VZ-1040,41,4,90.2439024390244,4,4.000007134952881,20.003273136410307,43.61757502845357,3.980000000000004,,0"
check "$(sed -n 2p "$top/river.csv" | tr -d '\r')" "$row" "the CSV's first row"

for layer in river crs sweep; do
    summary=$(ogrinfo -ro -al -so "$top/$layer.json" 2>&1)
    check "$(echo "$summary" | sed -n 's/^Feature Count: //p')" 3 "$layer: the feature count"
    check "$(echo "$summary" | sed -n 's/^Geometry: //p')" "Line String" "$layer: the geometry"
    for field in "cross-section: String" "points in: Integer" "points out: Integer" \
        "reduction %: Real" "vertices kept: Integer" "max deviation: Real" \
        "station of max deviation: Real" "area: Real" "lowest change: Real" \
        "beyond limits: String" "removed to fit: Integer" "plan from: String"; do
        check "$(echo "$summary" | grep -c "^$field ")" 1 "$layer: the field $field"
    done
done
check "$(ogrinfo -ro -al -so "$top/crs.json" | grep -c 'ID\["EPSG",2193\]\]$')" 1 \
    "the layer's reference system with --crs EPSG:2193"
check "$(ogrinfo -ro -al -so "$top/river.json" | grep -c 'EPSG",2193')" 0 \
    "no EPSG:2193 without --crs"

# The first feature's attributes against the CSV's row: ogrinfo shows 15 significant digits.
ogrinfo -ro -al -fid 0 "$top/river.json" >"$top/feature.txt" 2>&1
attribute() { sed -n "s/^  $1 ([A-Za-z]*) = //p" "$top/feature.txt"; }
close() {
    awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; s = b < 0 ? -b : b;
        exit !(a != "" && d <= 1e-13 * s) }'
}
check "$(attribute cross-section)" VZ-1040 "the name"
check "$(attribute 'points in')" 41 "points in"
check "$(attribute 'points out')" 4 "points out"
check "$(attribute 'vertices kept')" 4 "vertices kept"
check "$(attribute 'removed to fit')" 0 "removed to fit"
check "$(attribute 'beyond limits')" "" "beyond limits"
check "$(attribute 'plan from')" "cut line" "plan from"
for pair in "reduction %=90.2439024390244" "max deviation=4.000007134952881" \
    "station of max deviation=20.003273136410307" "area=43.61757502845357" \
    "lowest change=3.980000000000004"; do
    field=${pair%%=*}
    got=$(attribute "$field")
    if close "$got" "${pair#*=}"; then pass; else fail "$field: got '$got', expected ${pair#*=}"; fi
done
# The cut line of VZ-1040 as the file gives it.
check "$(grep -c '^  LINESTRING (512300 4102250,512310.33 4102253.77,512327.24 4102259.94,512337.57 4102263.72)$' "$top/feature.txt")" 1 \
    "the first feature's line"

finish
