#!/bin/sh
# Runs two builds' Vavozazuza and Vavozazuza-report over the same inputs and command lines, and
# compares byte for byte every file each run writes, its standard output, error and exit status.
set -eu

usage() {
    cat >&2 <<EOF
usage: $0 [--gen GENXSECTS] OLD_BUILD_DIR NEW_BUILD_DIR [WORK_DIR]
       $0 --compare-only [WORK_DIR]

Each BUILD_DIR is a CMake build directory holding src/filter/Vavozazuza and
src/report/Vavozazuza-report. The runs of OLD go to WORK_DIR/old, those of NEW
to WORK_DIR/new (WORK_DIR defaults to build-compare in the repository), one
directory per run: stdout, stderr, status and files/ with every file the run
left in its working directory; inputs-afterwards holds the inputs as the runs
left them, and counts as one run. The two trees are then compared with cmp: one
line per differing or missing file, and last "compare_outputs: N runs, M differ".
Exit status 0 when nothing differs, 1 when something does, 2 on a usage error.

The inputs: examples/river.txt and tests/cases/*.in of this repository, the
terrain files ../shared/data/terrain/*.txt beside it (TERRAIN_DIR overrides),
and two files made by genXsects: GENXSECTS when given, otherwise NEW's
bench/genXsects.cpp compiled into WORK_DIR.
--compare-only compares WORK_DIR/old and WORK_DIR/new as they are, running
nothing (to check the comparison itself, or after editing a result by hand).
EOF
    exit 2
}

repo=$(cd "$(dirname "$0")/.." && pwd)
compare_only=0
gen=
while [ "$#" -gt 0 ]; do
    case $1 in
    --compare-only) compare_only=1; shift ;;
    --gen) [ "$#" -ge 2 ] || usage; gen=$2; shift 2 ;;
    --gen=*) gen=${1#--gen=}; shift ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
    esac
done
if [ "$compare_only" -eq 1 ]; then
    [ "$#" -le 1 ] || usage
    work=${1:-$repo/build-compare}
else
    if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
        usage
    fi
    old_build=$1
    new_build=$2
    work=${3:-$repo/build-compare}
fi

# The same sorting and messages whatever the caller's locale; the programs get it too.
LC_ALL=C
export LC_ALL

mkdir -p "$work"
work=$(cd "$work" && pwd)

# A file larger than this gets no sweep.
sweep_limit=20000000
# A run that hangs is ended after this many seconds (status 124), when timeout(1) is there.
run_seconds=300
limit=
if command -v timeout >/dev/null 2>&1; then
    limit="timeout $run_seconds"
fi

say() {
    echo "compare_outputs: $*" >&2
}

# The two programs of a build, checked before anything runs.
programs_of() {
    for program in "$1/src/filter/Vavozazuza" "$1/src/report/Vavozazuza-report"; do
        if [ ! -x "$program" ]; then
            say "$program is missing or not executable"
            exit 2
        fi
    done
}

# prepare_inputs: copies every input into WORK_DIR/inputs, generating two with genXsects. The
# same copies serve both builds.
prepare_inputs() {
    rm -rf "$work/inputs" "$work/gen"
    mkdir -p "$work/inputs/cases" "$work/inputs/terrain" "$work/gen"
    cp "$repo/examples/river.txt" "$work/inputs/river.txt"
    for f in "$repo"/tests/cases/*.in "$repo"/tests/cases/*.args; do
        if [ -f "$f" ]; then
            cp "$f" "$work/inputs/cases/"
        fi
    done
    terrain=${TERRAIN_DIR:-$repo/../shared/data/terrain}
    found=0
    for f in "$terrain"/*.txt; do
        if [ -f "$f" ]; then
            cp "$f" "$work/inputs/terrain/"
            found=1
        fi
    done
    [ "$found" -eq 1 ] || say "no terrain files in $terrain; going on without them"

    if [ -z "$gen" ]; then
        source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$new_build/CMakeCache.txt" \
            2>/dev/null || true)
        if [ -z "$source_dir" ] || [ ! -f "$source_dir/bench/genXsects.cpp" ]; then
            source_dir=$repo
        fi
        say "compiling $source_dir/bench/genXsects.cpp"
        ${CXX:-c++} -std=c++20 -O2 "$source_dir/bench/genXsects.cpp" -o "$work/genXsects"
        gen=$work/genXsects
    fi
    "$gen" "$work/gen/gen-lf.txt" --bytes 4000000 --seed 7 >/dev/null
    "$gen" "$work/gen/gen-crlf.txt" --bytes 3000000 --seed 11 --crlf >/dev/null
    cp "$work/gen/gen-lf.txt" "$work/gen/gen-crlf.txt" "$work/inputs/"
}

# run LABEL PROGRAM ARGUMENT...: runs the program in WORK_DIR/run with standard input from
# $stdin (a path relative to that directory; /dev/null when empty), or from a pipe that cat
# feeds with $piped, and keeps what it did in $result/LABEL. Every file but in/ left in
# WORK_DIR/run afterwards counts as written by the run.
stdin=
piped=
run() {
    dest=$result/$1
    shift
    if [ -e "$dest" ]; then
        say "internal: $dest is there twice"
        exit 2
    fi
    mkdir -p "$dest/files"
    run_status=0
    # The cat is the point: the program reads a pipe, not a file.
    # shellcheck disable=SC2002,SC2086
    if [ -n "$piped" ]; then
        (cd "$work/run" && cat "$piped" | $limit "$@") \
            >"$dest/stdout" 2>"$dest/stderr" || run_status=$?
    else
        (cd "$work/run" && exec $limit "$@" <"${stdin:-/dev/null}") \
            >"$dest/stdout" 2>"$dest/stderr" || run_status=$?
    fi
    echo "$run_status" >"$dest/status"
    for written in "$work/run"/* "$work/run"/.[!.]*; do
        if [ "$written" != "$work/run/in" ] && { [ -e "$written" ] || [ -L "$written" ]; }; then
            mv "$written" "$dest/files/"
        fi
    done
    stdin=
    piped=
    runs=$((runs + 1))
}

# One report run's further outputs, and the sweep's.
report_files="--csv table.csv --geojson layer.geojson --crs EPSG:2193"

# runs_for LABEL PATH [CASE ARGUMENTS]: the argument sets every input goes through.
runs_for() {
    label=$1
    path=$2
    extra=${3-}
    run "$label.filter-defaults" Vavozazuza "$path" out.txt
    if [ -n "$extra" ]; then
        # shellcheck disable=SC2086
        run "$label.filter-case-args" Vavozazuza "$path" out.txt $extra
    fi
    run "$label.filter-2-0.02" Vavozazuza "$path" out.txt 2 0.02
    run "$label.filter-0-0" Vavozazuza "$path" out.txt 0 0
    run "$label.filter-max-points-50" Vavozazuza --max-points 50 "$path" out.txt
    run "$label.filter-max-points-50-2-0.02" Vavozazuza --max-points 50 "$path" out.txt 2 0.02

    # shellcheck disable=SC2086
    {
        run "$label.report-defaults" Vavozazuza-report $report_files "$path" report.html
        if [ -n "$extra" ]; then
            run "$label.report-case-args" Vavozazuza-report $report_files "$path" report.html \
                $extra
        fi
        run "$label.report-1-0.005" Vavozazuza-report $report_files "$path" report.html 1 0.005
        run "$label.report-limits" Vavozazuza-report --max-deviation 0.1 --max-rise 0.5 \
            $report_files "$path" report.html
        run "$label.report-max-points-100" Vavozazuza-report --max-points 100 $report_files \
            "$path" report.html
    }

    size=$(wc -c <"$work/run/$path")
    if [ "$size" -gt "$sweep_limit" ]; then
        say "$path is $size bytes: no sweep"
        return
    fi
    # shellcheck disable=SC2086
    {
        run "$label.sweep" Vavozazuza-report --sweep $report_files "$path" sweep.html
        run "$label.sweep-limits" Vavozazuza-report --sweep --max-deviation 0.1 --max-rise 0.5 \
            $report_files "$path" sweep.html
        run "$label.sweep-max-points-100" Vavozazuza-report --sweep --max-points 100 \
            $report_files "$path" sweep.html
    }
}

# Command lines beyond the argument sets: standard input and output, the examples of the manual
# pages, and failures, whose messages and status are compared like everything else.
extra_runs() {
    river=in/river.txt

    stdin=$river
    run river.filter-stdin-stdout Vavozazuza - - 2 0.02
    piped=in/gen-crlf.txt
    run gen-crlf.filter-pipe-to-stdout Vavozazuza - - 2 0.02
    piped=in/gen-lf.txt
    run gen-lf.report-from-pipe Vavozazuza-report --max-points 100 --csv table.csv - report.html
    run river.filter-max-points-equals-20 Vavozazuza --max-points=20 "$river" out.txt 2 0.02
    stdin=$river
    run river.report-stdin-page-to-stdout Vavozazuza-report - - 2 0.02
    run river.report-csv-to-stdout Vavozazuza-report --csv - "$river" report.html 2 0.02
    run river.report-geojson-to-stdout Vavozazuza-report --geojson - "$river" report.html
    run river.report-all-limits Vavozazuza-report --max-deviation 0.25 --max-rise 0.1 \
        --max-points 20 --csv river.csv "$river" river-report.html 2 0.02
    run river.report-equals-forms Vavozazuza-report --max-deviation=0.2 --max-points=30 \
        --csv=table.csv --geojson=layer.geojson --crs=EPSG:27200 "$river" report.html 2 0.02
    run river.sweep-max-deviation-0.25 Vavozazuza-report --sweep --max-deviation 0.25 \
        --csv sweep.csv "$river" sweep.html
    run river.sweep-lists Vavozazuza-report --sweep --distances 1,2,5 --slopes 0.01,0.02 \
        --max-deviation 0.25 --max-points 20 --csv - "$river" sweep.html
    run river.sweep-unreachable Vavozazuza-report --sweep --max-deviation 0.001 \
        --max-points 5 "$river" sweep.html

    run error.filter-no-arguments Vavozazuza
    run error.filter-one-argument Vavozazuza "$river"
    run error.filter-five-arguments Vavozazuza "$river" out.txt 1 2 3
    run error.filter-bad-distance Vavozazuza "$river" out.txt 1e5
    run error.filter-empty-distance Vavozazuza "$river" out.txt ''
    run error.filter-bad-slope Vavozazuza "$river" out.txt 2 1/2
    run error.filter-unknown-option Vavozazuza --frobnicate out.txt
    run error.filter-bad-max-points Vavozazuza --max-points 1 "$river" out.txt
    run error.filter-max-points-not-digits Vavozazuza --max-points 2x "$river" out.txt
    run error.filter-max-points-missing Vavozazuza --max-points
    run error.filter-missing-input Vavozazuza missing.txt out.txt
    run error.filter-input-directory Vavozazuza in out.txt
    run error.filter-output-directory-missing Vavozazuza "$river" no/such/dir/out.txt
    cp "$work/run/$river" "$work/run/same.txt"
    run error.filter-same-file Vavozazuza same.txt same.txt
    cp "$work/run/$river" "$work/run/same.txt"
    ln "$work/run/same.txt" "$work/run/link.txt"
    run error.filter-same-file-hard-link Vavozazuza same.txt link.txt
    cp "$work/run/$river" "$work/run/same.txt"
    stdin=same.txt
    run error.filter-same-file-through-stdin Vavozazuza - same.txt
    run error.filter-help Vavozazuza --help
    run error.filter-version Vavozazuza --version
    run error.filter-help-not-alone Vavozazuza --help out.txt

    run error.report-no-arguments Vavozazuza-report
    run error.report-unknown-option Vavozazuza-report --frobnicate "$river" report.html
    run error.report-option-after-infile Vavozazuza-report "$river" --csv table.csv report.html
    run error.report-option-without-value Vavozazuza-report --csv
    run error.report-bad-distance Vavozazuza-report "$river" report.html 1e5
    run error.report-bad-slope Vavozazuza-report "$river" report.html 2 abc
    run error.report-bad-max-deviation Vavozazuza-report --max-deviation -1 "$river" report.html
    run error.report-bad-max-rise Vavozazuza-report --max-rise 1e2 "$river" report.html
    run error.report-bad-max-points Vavozazuza-report --max-points 1 "$river" report.html
    run error.report-bad-crs Vavozazuza-report --geojson layer.geojson --crs 2193 "$river" \
        report.html
    run error.report-bad-distances Vavozazuza-report --sweep --distances 1,,2 "$river" sweep.html
    run error.report-bad-slopes Vavozazuza-report --sweep --slopes x "$river" sweep.html
    run error.report-distances-without-sweep Vavozazuza-report --distances 1,2 "$river" \
        report.html
    run error.report-sweep-with-tolerance Vavozazuza-report --sweep "$river" sweep.html 2
    run error.report-missing-input Vavozazuza-report missing.txt report.html
    run error.report-page-directory-missing Vavozazuza-report "$river" no/such/dir/report.html
    cp "$work/run/$river" "$work/run/same.txt"
    run error.report-page-is-input Vavozazuza-report same.txt same.txt
    cp "$work/run/$river" "$work/run/same.txt"
    run error.report-csv-is-input Vavozazuza-report --csv same.txt same.txt report.html
    echo 'an older page' >"$work/run/report.html"
    run error.report-csv-is-page Vavozazuza-report --csv report.html "$river" report.html
    echo 'an older table' >"$work/run/table.csv"
    run error.report-geojson-is-csv Vavozazuza-report --csv table.csv --geojson table.csv \
        "$river" report.html
    run error.report-csv-and-page-both-stdout Vavozazuza-report --csv - "$river" -
    run error.report-help Vavozazuza-report --help
    run error.report-version Vavozazuza-report --version
}

# pass NAME BUILD_DIR: every run with BUILD_DIR's programs, into WORK_DIR/NAME.
pass() {
    name=$1
    build=$(cd "$2" && pwd)
    result=$work/$name
    say "running $name: $build"
    rm -rf "${result:?}" "${work:?}/run" "${work:?}/bin"
    mkdir -p "$result" "$work/run" "$work/bin"
    # The programs are called by name through PATH, so that messages naming the program as it
    # was invoked read the same for both builds.
    ln -s "$build/src/filter/Vavozazuza" "$work/bin/Vavozazuza"
    ln -s "$build/src/report/Vavozazuza-report" "$work/bin/Vavozazuza-report"
    cp -R "$work/inputs" "$work/run/in"

    runs=0
    runs_for river in/river.txt
    for f in "$work"/run/in/cases/*.in; do
        [ -f "$f" ] || continue
        case_name=$(basename "$f" .in)
        case_args=
        if [ -f "$work/run/in/cases/$case_name.args" ]; then
            IFS= read -r case_args <"$work/run/in/cases/$case_name.args" || [ -n "$case_args" ]
        fi
        runs_for "case-$case_name" "in/cases/$case_name.in" "$case_args"
    done
    runs_for gen-lf in/gen-lf.txt
    runs_for gen-crlf in/gen-crlf.txt
    for f in "$work"/run/in/terrain/*.txt; do
        [ -f "$f" ] || continue
        runs_for "terrain-$(basename "$f" .txt)" "in/terrain/$(basename "$f")"
    done
    extra_runs

    # The inputs as the runs left them: a program that wrote into one shows here.
    mkdir -p "$result/inputs-afterwards"
    mv "$work/run/in" "$result/inputs-afterwards/files"
    rm -rf "${work:?}/run" "${work:?}/bin"
    say "$name: $runs runs, and the inputs as they left them"
}

# compare: every run directory of old and new, file by file.
compare() {
    cd "$work"
    if [ ! -d old ] || [ ! -d new ]; then
        say "$work/old and $work/new must both be there"
        exit 2
    fi
    total=0
    differ=0
    for label in $( (ls old; ls new) | sort -u); do
        total=$((total + 1))
        if [ ! -d "old/$label" ] || [ ! -d "new/$label" ]; then
            if [ -d "old/$label" ]; then
                echo "only in old: $label"
            else
                echo "only in new: $label"
            fi
            differ=$((differ + 1))
            continue
        fi
        this=0
        for f in $( (cd "old/$label" && find . -type f; cd "../../new/$label" && find . -type f) |
            sed 's|^\./||' | sort -u); do
            if [ ! -f "old/$label/$f" ]; then
                echo "only in new: $label/$f"
                this=1
            elif [ ! -f "new/$label/$f" ]; then
                echo "only in old: $label/$f"
                this=1
            elif ! cmp -s "old/$label/$f" "new/$label/$f"; then
                cmp "old/$label/$f" "new/$label/$f" 2>&1 | sed -n 1p || true
                this=1
            fi
        done
        differ=$((differ + this))
    done
    echo "compare_outputs: $total runs, $differ differ"
    [ "$differ" -eq 0 ]
}

if [ "$compare_only" -eq 0 ]; then
    programs_of "$old_build"
    programs_of "$new_build"
    PATH=$work/bin:$PATH
    export PATH
    prepare_inputs
    pass old "$old_build"
    pass new "$new_build"
fi
compare
