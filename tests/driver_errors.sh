#!/bin/sh
# Process-level checks of the command driver: argument count, opening of the
# two files, the tolerance arguments, the same-file refusal, read and write
# failures, and the plain copy of a file without sections; with REPORT, the
# report's refusal of standard output, where its table goes, when it is the
# input, the page or a further output.
#
#   tests/driver_errors.sh BIN [REPORT]
#
# Every failed check prints a line starting with FAIL that names it; the
# script ends with "driver_errors: N passed, M failed" and exits 1 when any
# check failed.

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
    echo "usage: $0 BIN [REPORT]" >&2
    exit 2
fi

# The checks run inside a scratch directory, so a relative program path is
# made absolute first. The usage message names the program as invoked, which
# is then this absolute path.
absolute() {
    case $1 in
        /*) echo "$1" ;;
        */*) echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" ;;
        *) echo "$1" ;;
    esac
}
BIN=$(absolute "$1")
REPORT=""
[ "$#" -eq 2 ] && REPORT=$(absolute "$2")

top=$(mktemp -d) || exit 2
trap 'cd /; rm -rf "$top"' EXIT
cap=$top/capture
work=$top/work
mkdir "$cap" "$work" || exit 2
cd "$work" || exit 2

passed=0
failed=0

fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

# run ARG... : run the program; sets $status, leaves stdout and stderr in $cap
run() {
    "$BIN" "$@" >"$cap/stdout" 2>"$cap/stderr" </dev/null
    status=$?
}

# check LABEL EXPECTED_STATUS EXPECTED_STDERR_LINE
# EXPECTED_STDERR_LINE is the one message line without its newline, or the
# empty string when nothing at all may be written to standard error.
# POSIX sh has no local variables: the check_ names belong to check alone.
check() {
    check_label=$1 check_status=$2 check_err=$3 check_ok=1
    if [ -n "$check_err" ]; then
        printf '%s\n' "$check_err" >"$cap/want_err"
    else
        : >"$cap/want_err"
    fi
    if [ "$status" != "$check_status" ]; then
        fail "$check_label: exit status $status, expected $check_status"
        check_ok=0
    fi
    if ! cmp -s "$cap/want_err" "$cap/stderr"; then
        fail "$check_label: standard error was [$(cat "$cap/stderr")], expected [$check_err] followed by a newline"
        check_ok=0
    fi
    if [ -s "$cap/stdout" ]; then
        fail "$check_label: standard output should be empty, got [$(cat "$cap/stdout")]"
        check_ok=0
    fi
    [ "$check_ok" -eq 1 ] && passed=$((passed + 1))
    return 0
}

# expect LABEL CONDITION... : one further check on files
expect() {
    expect_label=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        fail "$expect_label"
    fi
}

is_empty_file() { [ -f "$1" ] && [ ! -s "$1" ]; }
absent() { [ ! -e "$1" ] && [ ! -L "$1" ]; }
same_bytes() { cmp -s "$1" "$2"; }

# Input files used below.
printf '%s\n' 'River survey notes' 'No cross-section section here.' \
    'Gauge: 12.40 m' '  512300.00, 6183400.00, 50.00' >plain.txt
cat >section.txt <<'EOF'
Afon Tawe survey
BEGIN CROSS-SECTIONS:
  CROSS-SECTION:
    SURFACE LINE:
      512300.00, 6183400.00, 50.00
      512303.00, 6183404.00, 50.00
      512312.00, 6183416.00, 50.00
  END:
END CROSS-SECTIONS:
EOF
cp section.txt section.orig

usage_msg="USAGE: $BIN infile outfile [distance] [slope]"

# --- usage --------------------------------------------------------------
ls -A >"$cap/before"
run
check "usage with no argument" 1 "$usage_msg"
run plain.txt
check "usage with one argument" 1 "$usage_msg"
ls -A >"$cap/after"
expect "usage with 0 or 1 argument must create no file" same_bytes "$cap/before" "$cap/after"
run plain.txt out5.txt 10 0.0005 extra
check "usage with five arguments" 1 "$usage_msg"
expect "usage with five arguments must not create the output file out5.txt" absent out5.txt
run plain.txt out6.txt 10 0.0005 extra more
check "usage with six arguments" 1 "$usage_msg"
expect "usage with six arguments must not create the output file out6.txt" absent out6.txt

# --- the point limit given twice -----------------------------------------
run --max-points 5 --max-points 50 section.txt out7.txt
check "--max-points given twice" 1 "--max-points was given twice."
expect "--max-points given twice must not create the output file" absent out7.txt

# --- input cannot be opened --------------------------------------------
run missing.txt new.txt
check "missing input" 1 "Cannot open missing.txt for input."
expect "missing input must not create the output file" absent new.txt

printf 'earlier result\n' >kept.txt
cp kept.txt kept.orig
run missing.txt kept.txt
check "missing input, existing output" 1 "Cannot open missing.txt for input."
expect "missing input must not truncate an existing output file" same_bytes kept.orig kept.txt

run missing.txt kept.txt abc
check "missing input is reported before a bad distance" 1 "Cannot open missing.txt for input."

mkdir indir
run indir kept.txt
check "directory as input" 1 "Cannot open indir for input."
expect "directory as input must leave the output file untouched" same_bytes kept.orig kept.txt
run indir new.txt
check "directory as input, no output yet" 1 "Cannot open indir for input."
expect "directory as input must not create the output file" absent new.txt

# --- output cannot be opened -------------------------------------------
run plain.txt nodir/out.txt
check "output in a missing directory" 1 "Cannot open nodir/out.txt for output."
mkdir outdir
run plain.txt outdir
check "directory as output" 1 "Cannot open outdir for output."
run plain.txt nodir/out.txt abc
check "bad output is reported before a bad distance" 1 "Cannot open nodir/out.txt for output."

# --- distance tolerance --------------------------------------------------
for text in "" "abc" "1/2" "--5" "1 2" "1e5" "." "+" "1.2.3" "1,5" "5m" "	2"; do
    rm -f out.txt
    run plain.txt out.txt "$text"
    check "distance [$text] must be rejected" 1 "Distance tolerance must be a number."
    expect "distance [$text]: output file must exist and be empty" is_empty_file out.txt
done

printf 'old contents\n' >out.txt
run plain.txt out.txt abc
check "rejected distance, existing output" 1 "Distance tolerance must be a number."
expect "rejected distance must leave an existing output file truncated to empty" is_empty_file out.txt

for text in "10" "0.5" ".5" "5." "+2" "-1" " 2.5 " "0" "  12  "; do
    rm -f out.txt
    run plain.txt out.txt "$text"
    check "distance [$text] must be accepted" 0 ""
    expect "distance [$text]: output must equal the input" same_bytes plain.txt out.txt
done

rm -f out.txt
run plain.txt out.txt abc xyz
check "bad distance and bad slope give only the distance message" 1 "Distance tolerance must be a number."
expect "bad distance and slope: output file must exist and be empty" is_empty_file out.txt

# --- slope tolerance -----------------------------------------------------
for text in "" "abc" "1/2" "--5" "1e-3" "5e-4" "." "0.0.5"; do
    rm -f out.txt
    run plain.txt out.txt 10 "$text"
    check "slope [$text] must be rejected" 1 "Slope tolerance must be a number."
    expect "slope [$text]: output file must exist and be empty" is_empty_file out.txt
done

for text in "0.0005" ".001" "0." "+0.01" "-1" " 0.002 "; do
    rm -f out.txt
    run plain.txt out.txt 10 "$text"
    check "slope [$text] must be accepted" 0 ""
    expect "slope [$text]: output must equal the input" same_bytes plain.txt out.txt
done

# --- the output is the input file ----------------------------------------
ln -s section.txt link.txt
ln section.txt hard.txt
for spelling in section.txt ./section.txt link.txt hard.txt "$work/section.txt"; do
    run section.txt "$spelling"
    check "same file as output [$spelling]" 1 "Cannot open $spelling for output: it is the input file."
    expect "same file as output [$spelling]: input must be unchanged" same_bytes section.orig section.txt
done
run ./hard.txt link.txt 10 0.0005
check "same file, both spelled differently, with tolerances" 1 "Cannot open link.txt for output: it is the input file."
expect "same file, both spelled differently: input must be unchanged" same_bytes section.orig section.txt

# --- read and write failures ---------------------------------------------
run section.txt /dev/full
check "write failure on /dev/full" 1 "Cannot write to /dev/full."
run plain.txt /dev/full
check "write failure on /dev/full, file without sections" 1 "Cannot write to /dev/full."

run /proc/self/mem memout.txt
check "read failure on /proc/self/mem" 1 "Cannot read from /proc/self/mem."

# --- standard input and output ----------------------------------------------
section_want=$top/section.want
printf '%s\n' 'Afon Tawe survey' 'BEGIN CROSS-SECTIONS:' '  CROSS-SECTION:' '    SURFACE LINE:' \
    '      512300.00, 6183400.00, 50.00' '      512312.00, 6183416.00, 50.00' '  END:' \
    'END CROSS-SECTIONS:' >"$section_want"
rm -f out.txt
"$BIN" - out.txt <section.txt >"$cap/stdout" 2>"$cap/stderr"
status=$?
check "- as input" 0 ""
expect "- as input: thinned output" same_bytes "$section_want" out.txt
"$BIN" section.txt - >"$top/dash.out" 2>"$cap/stderr" </dev/null
status=$?
: >"$cap/stdout"
check "- as output" 0 ""
expect "- as output: thinned output on standard output" same_bytes "$section_want" "$top/dash.out"
# shellcheck disable=SC2002 # standard input must be a pipe here, not the file
cat section.txt | "$BIN" - - >"$top/dash.out" 2>"$cap/stderr"
status=$?
: >"$cap/stdout"
check "- - from a pipe" 0 ""
expect "- - from a pipe: thinned output" same_bytes "$section_want" "$top/dash.out"

# The program is to refuse these: reading and writing the same file is the point.
# shellcheck disable=SC2094
"$BIN" - section.txt <section.txt >"$cap/stdout" 2>"$cap/stderr"
status=$?
check "- as input, output the same file" 1 "Cannot open section.txt for output: it is the input file."
expect "- as input, output the same file: input must be unchanged" same_bytes section.orig section.txt
# shellcheck disable=SC2094
"$BIN" section.txt - >>section.txt 2>"$cap/stderr" </dev/null
status=$?
: >"$cap/stdout"
check "- as output appending to the input" 1 "Cannot open - for output: it is the input file."
expect "- as output appending to the input: input must be unchanged" same_bytes section.orig section.txt

"$BIN" - out.txt <"$work" >"$cap/stdout" 2>"$cap/stderr"
status=$?
check "directory as standard input" 1 "Cannot open - for input."
if [ -w /dev/full ]; then
    "$BIN" section.txt - >/dev/full 2>"$cap/stderr" </dev/null
    status=$?
    : >"$cap/stdout"
    check "- as output on a full device" 1 "Cannot write to -."
fi

# --- the report's table on standard output ------------------------------------
# Standard output, where the table goes, must be none of the report's other
# files, however it is spelled; nothing is written or truncated then. A file
# that the shell truncates for standard output (>) is the only one changed.
if [ -n "$REPORT" ]; then
    mkdir "$work/report" && cd "$work/report" || exit 2
    cp "$work/section.txt" in.txt
    printf 'old page\n' >page.html
    printf 'old csv\n' >t.csv
    printf 'old layer\n' >m.json
    for file in in.txt page.html t.csv m.json; do cp "$file" "$top/$file.orig"; done
    ln in.txt in.hard
    ln -s in.txt in.link
    ln t.csv csv.hard
    ln -s t.csv csv.link
    ln -s page.html page.link
    ln -s m.json m.link
    # REDIRECTION TARGET FILE-IT-IS ARGUMENTS...
    while read -r redirection target clash arguments; do
        # Copying over a file keeps its links.
        for file in in.txt page.html t.csv m.json; do cp "$top/$file.orig" "$file"; done
        # The arguments are split into words on purpose.
        # shellcheck disable=SC2086
        if [ "$redirection" = ">" ]; then
            "$REPORT" $arguments >"$target" 2>"$cap/stderr" </dev/null
        else
            "$REPORT" $arguments >>"$target" 2>"$cap/stderr" </dev/null
        fi
        status=$?
        : >"$cap/stdout"
        case $clash in
            in.txt) what="the input file" ;;
            page.html) what="the page" ;;
            t.csv) what="the CSV file" ;;
            *) what="the GeoJSON layer" ;;
        esac
        label="report $arguments $redirection $target"
        check "$label" 1 "Cannot open - for output: it is $what."
        for file in in.txt page.html t.csv m.json; do
            [ "$redirection" = ">" ] && [ "$file" = "$clash" ] && continue
            expect "$label: $file must be unchanged" same_bytes "$top/$file.orig" "$file"
        done
    done <<'CLASHES'
>> in.txt in.txt in.txt page.html
>> in.txt in.txt --sweep in.txt page.html
>> ./in.txt in.txt --max-points 10 --geojson m.json --crs EPSG:2193 ./in.hard page.html 2 0.02
>> in.hard in.txt in.link page.html
> in.link in.txt --csv t.csv --geojson m.json in.txt page.html
>> t.csv t.csv --csv t.csv in.txt page.html
>> csv.hard t.csv --csv ./t.csv --geojson m.json in.txt page.html
> t.csv t.csv --sweep --csv csv.link in.txt page.html
>> page.html page.html in.txt ./page.html 2 0.02
> page.link page.html --csv t.csv in.txt page.html
>> ./page.html page.html --sweep --csv t.csv in.txt page.link
>> m.json m.json --geojson m.link in.txt page.html
> m.link m.json --sweep --csv t.csv --geojson ./m.json in.txt page.html
CLASHES
    cd "$work" || exit 2
fi

# --- --help and --version --------------------------------------------------
run --help
: >"$cap/stdout"
check "--help" 0 ""
"$BIN" --help >"$cap/help" 2>/dev/null
expect "--help starts with the usage line" \
    grep -qxF "USAGE: $BIN infile outfile [distance] [slope]" "$cap/help"
"$BIN" --version >"$cap/version" 2>/dev/null
expect "--version names the program and a version" grep -qx 'Vavozazuza [0-9][0-9.]*' "$cap/version"
if [ -w /dev/full ]; then
    "$BIN" --version >/dev/full 2>"$cap/stderr"
    status=$?
    : >"$cap/stdout"
    check "--version on a full device" 1 "Cannot write to standard output."
fi
run --help out.txt
check "--help with another argument is a file name" 1 "Cannot open --help for input."
run -h
check "one argument other than --help or --version" 1 "$usage_msg"

# --- plain copies ----------------------------------------------------------
: >empty.txt
printf 'stale\n' >out.txt
run empty.txt out.txt
check "empty input" 0 ""
expect "empty input must give an empty output file" is_empty_file out.txt

printf 'Survey of the Afon Tawe, reach 3\r\n\tindented with a tab\n  END CROSS-SECTIONS:\nBEGIN CROSS-SECTIONS\n\nlast line: no newline  ' >nonl.txt
{ cat nonl.txt; printf '\n'; } >nonl.want
rm -f out.txt
run nonl.txt out.txt
check "file without sections and without final newline" 0 ""
expect "file without sections: output must be the input plus one final newline" same_bytes nonl.want out.txt

rm -f out.txt
run plain.txt out.txt
check "file without sections" 0 ""
expect "file without sections: output must equal the input" same_bytes plain.txt out.txt

echo "driver_errors: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
