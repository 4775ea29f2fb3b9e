#!/bin/sh
# Checks a configured manual page: PAGE [PROGRAM OUTNAME]
#   - groff -man -ww -z (and mandoc -T lint, when installed) must print nothing;
#   - with PROGRAM: the program is made to fail in each way that can be set up here, with
#     files named infile and OUTNAME (the page's own placeholder names), and every message
#     it writes must stand in the page, word for word, with the status the page gives it.
set -eu
page=$1
program=${2:-}
outname=${3:-outfile}
fail=0
complain() {
  echo "FAIL: $*" >&2
  fail=1
}

lint=$(groff -man -ww -z "$page" 2>&1) || complain "groff exited with an error"
[ -z "$lint" ] || complain "groff warnings:
$lint"
if command -v mandoc >/dev/null 2>&1; then
  lint=$(mandoc -T lint -W warning "$page" 2>&1) || true
  [ -z "$lint" ] || complain "mandoc warnings:
$lint"
fi
[ -n "$program" ] || exit "$fail"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

# The page as plain text on one line, without hyphenation and with single blanks.
groff -man -Tascii -rHY=0 -rLL=200n -P-c -P-b -P-u -P-o "$page" 2>/dev/null |
  tr '\n' ' ' | tr -s ' ' >"$work/page.txt"

# run EXPECTED-STATUS ARG...: runs the program in $work by its bare name (the usage message
# shows the name as invoked), its standard output going to $stdout, and checks its status and
# that each message is in the page.
stdout=/dev/null
run() {
  expected=$1
  shift
  status=0
  (cd "$work/files" && PATH="$(dirname "$program"):$PATH" "$(basename "$program")" "$@") \
    >"$stdout" 2>"$work/stderr" || status=$?
  if [ ! -s "$work/stderr" ]; then
    complain "no message for: $*"
    return
  fi
  [ "$status" -eq "$expected" ] || complain "status $status, not $expected, for: $*"
  # The unmatched cut-line point is the page's x, y.
  # The count, the limit and the names of the point-limit message are the page's words.
  sed -e 's/^\(Could not find vertex: \)77\.5, 88\.5$/\1x, y/' \
    -e 's/^[0-9]* \(cross-sections keep more than \)[0-9]*\( points: their vertices alone are more (\).*)\.$/count \1N\2names)./' \
    -e 's/^1 \(cross-section keeps more than \)[0-9]*\( points: its vertices alone are more (\).*)\.$/1 \1N\2name)./' \
    "$work/stderr" |
    while IFS= read -r message; do
      message=$(printf '%s' "$message" | tr -s ' ')
      grep -qF -- "$message" "$work/page.txt" || {
        echo "FAIL: the page lacks the message \"$message\" (for: $*)" >&2
        echo 1 >"$work/missing"
      }
    done
}

mkdir "$work/files"
cd "$work/files"
# A cross-section whose only cut-line point lies off the surface line.
cat >infile <<'EOF'
BEGIN CROSS-SECTIONS:
CROSS-SECTION: 1
SURFACE LINE:
1.0, 1.0, 5.0
2.0, 2.0, 5.0
CUT LINE:
77.5, 88.5
END:
END CROSS-SECTIONS:
EOF
cd "$work"

out="$work/files/$outname"
run 1
run 1 infile
run 1 infile "$outname" 1 2 3
mv files/infile files/gone
run 1 infile "$outname"
mv files/gone files/infile
mkdir "$out"
run 1 infile "$outname"
rmdir "$out"
ln -s infile "$out"
run 1 infile "$outname"
rm "$out"
run 1 infile "$outname" 1e5
run 1 infile "$outname" "" 0.5
run 1 infile "$outname" 5 1/2
run 1 --max-points 1 infile "$outname"
run 1 --max-points 5 --max-points 50 infile "$outname"
rm -f "$out"
if [ -w /dev/full ]; then
  ln -s /dev/full "$out"
  run 1 infile "$outname"
  rm "$out"
  stdout=/dev/full
  run 1 --version
  stdout=/dev/null
fi
# The report's own options.
case $(basename "$program") in
Vavozazuza-report*)
  run 1 --max-rise high infile "$outname"
  run 1 --max-depth 1 infile "$outname"
  run 1 --csv - infile -
  run 1 --sweep --slopes 1,,2 infile "$outname"
  run 1 --sweep infile "$outname" 2
  run 1 --geojson layer.geojson --crs 2193 infile "$outname"
  run 1 --csv layer.geojson --geojson layer.geojson infile "$outname"
  run 1 --csv a.csv --csv=b.csv infile "$outname"
  # Standard output, where the table goes, as each of the other files; a copy stands for the input.
  cp files/infile files/copy
  stdout=$work/files/copy
  run 1 copy "$outname"
  stdout=$out
  run 1 infile "$outname"
  stdout=$work/files/table.csv
  run 1 --csv table.csv infile "$outname"
  stdout=$work/files/layer.geojson
  run 1 --geojson layer.geojson infile "$outname"
  stdout=/dev/null
  rm -f files/copy "$out" files/table.csv files/layer.geojson
  ;;
esac
# Vertices alone over the point limit: the message and status 2.
case $(basename "$program") in
Vavozazuza | Vavozazuza.exe)
  cat >files/vertices <<'EOF'
BEGIN CROSS-SECTIONS:
CROSS-SECTION: 1
SURFACE LINE:
1.0, 0.0, 5.0
2.0, 0.0, 4.0
3.0, 0.0, 5.0
CUT LINE:
1.0, 0.0
2.0, 0.0
3.0, 0.0
END:
END CROSS-SECTIONS:
EOF
  run 2 --max-points 2 vertices "$outname"
  ;;
esac
run 0 infile "$outname"

[ ! -e "$work/missing" ] || fail=1
exit "$fail"
