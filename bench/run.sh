#!/usr/bin/env bash
# Reproduces the filter's performance figures in one command: installs what it uses when it is
# missing (scripts/deps.sh bench), builds in Release, generates the benchmark inputs if they are
# missing, and times the filter against `cat` on each of them.
#
# usage: bench/run.sh [--quick]
#   --quick              a 50 MB typical file instead of 1 GiB, for a run of well under a minute
# environment:
#   BENCH_BYTES          size of the typical file (default 1G, or 50M with --quick; K, M, G suffixes)
#   BENCH_PAIRS          timed filter/cat pairs per file (default 5, at least 5 counts as a result)
#   BENCH_SEED           generator seed (default 1)
#   BENCH_HUGE_POINTS    surface points of the single huge cross-section (default 1000000)
#   VAVOZAZUZA_BIN       program to time instead of the freshly built filter (a path or a command
#                        such as cp), to compare versions or to try the script without the filter
#
# The table goes to standard output, progress to standard error. Both programs write into
# bench/data, so they write to the same disk.

set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME and awk then use a decimal point

quick=0
for arg in "$@"; do
    case "$arg" in
    --quick) quick=1 ;;
    -h | --help)
        sed -n '2,/^$/s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    *)
        echo "usage: bench/run.sh [--quick]" >&2
        exit 2
        ;;
    esac
done

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if ((quick)); then
    bytes=${BENCH_BYTES:-50M}
else
    bytes=${BENCH_BYTES:-1G}
fi
pairs=${BENCH_PAIRS:-5}
seed=${BENCH_SEED:-1}
hugePoints=${BENCH_HUGE_POINTS:-1000000}
build="build-release"
data=bench/data

say() { echo "bench: $*" >&2; }
die() {
    echo "bench: $*" >&2
    exit 1
}

[[ $pairs =~ ^[1-9][0-9]*$ ]] || die "BENCH_PAIRS must be a positive number, not '$pairs'"
((pairs >= 5)) || say "only $pairs pairs; medians of fewer than 5 are not a result to quote"

# cmake, a compiler, Google Benchmark, GNU time and column, installed when missing.
scripts/deps.sh bench >&2 || die "could not install what the benchmark needs"

say "building in Release into $build"
{
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_BENCH=ON -DVAVOZAZUZA_TESTS=OFF &&
        cmake --build "$build" -j2
} >&2 || die "build failed"

gen=$build/bench/genXsects
[[ -x $gen ]] || gen=$(find "$build" -type f -name genXsects -perm -u+x -print -quit)
[[ -n $gen && -x $gen ]] || die "genXsects was not built in $build"

if [[ -n ${VAVOZAZUZA_BIN:-} ]]; then
    filter=$VAVOZAZUZA_BIN
    if [[ $filter != */* ]]; then
        filter=$(command -v "$filter") || die "VAVOZAZUZA_BIN: no command '$VAVOZAZUZA_BIN'"
    fi
else
    filter=$build/src/filter/Vavozazuza
fi
[[ -x $filter ]] || die "no filter program at $filter"

mkdir -p "$data"

# Inputs are named after what they hold, so that a file made for another size or seed is never
# taken for this one. A file appears only once it is complete: an interrupted generation leaves
# no half file behind that a later run would trust.
suffix=""
[[ $seed == 1 ]] || suffix="-s$seed"
typical=$data/typical$suffix.txt
[[ $bytes == 1G ]] || typical=$data/typical-$bytes$suffix.txt
huge=$data/huge$suffix.txt
[[ $hugePoints == 1000000 ]] || huge=$data/huge-$hugePoints$suffix.txt

generate() { # file, generator arguments...
    local file=$1
    shift
    [[ -f $file ]] && return 0
    say "generating $file"
    rm -f "$file.tmp" "$file.tmp.points"
    "$gen" "$file.tmp" --seed "$seed" "$@" >&2 || die "genXsects failed for $file"
    mv "$file.tmp.points" "$file.points"
    mv "$file.tmp" "$file"
}
generate "$typical" --bytes "$bytes"
generate "$huge" --huge "$hugePoints"

# The surface point lines of a file: genXsects leaves the count beside it; for any other file,
# the lines after a SURFACE LINE keyword up to the next line with a colon, less blanks and comments.
pointLines() {
    if [[ -f $1.points ]]; then
        head -n 1 "$1.points"
    else
        awk '/:/ { key = $0; sub(/:.*/, "", key); gsub(/ /, "", key); inList = (toupper(key) == "SURFACELINE"); next }
             inList && /[^ \t]/ && !/^[ \t]*#/ { n++ }
             END { print n + 0 }' "$1"
    fi
}

median() { # numbers...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }

# Each timed run starts from the same state: no old output to truncate and no dirty pages
# from the previous run still being written back.
settle() {
    rm -f "$@"
    sync
}

rows=()
sums=()
declare -A nsPerPoint peakKb

benchmark() { # label, input file
    local label=$1 in=$2
    local outFilter=$data/out-$label.txt outCat=$data/out-$label.cat.txt err=$data/out-$label.err
    local points inBytes status=0 t0 t1 i
    local -a filterTimes=() catTimes=()
    points=$(pointLines "$in")
    inBytes=$(stat -c %s "$in")

    say "$label: warming the page cache"
    "$filter" "$in" "$outFilter" 2>"$err" || status=$?
    cat "$in" >"$outCat"

    for ((i = 1; i <= pairs; i++)); do
        say "$label: pair $i of $pairs"
        settle "$outFilter"
        t0=$EPOCHREALTIME
        "$filter" "$in" "$outFilter" 2>"$err" || status=$?
        t1=$EPOCHREALTIME
        filterTimes+=("$(elapsed "$t0" "$t1")")

        settle "$outCat"
        t0=$EPOCHREALTIME
        cat "$in" >"$outCat"
        t1=$EPOCHREALTIME
        catTimes+=("$(elapsed "$t0" "$t1")")
    done
    rm -f "$outCat"

    say "$label: peak memory and checksums"
    local peak="n/a" timeLog=$data/out-$label.time
    settle "$outFilter"
    if [[ -x /usr/bin/time ]]; then
        /usr/bin/time -v -o "$timeLog" "$filter" "$in" "$outFilter" 2>"$err" || status=$?
        peak=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$timeLog")
        rm -f "$timeLog"
    else
        say "/usr/bin/time is missing (apt-get install time): no peak memory"
        "$filter" "$in" "$outFilter" 2>"$err" || status=$?
    fi
    local outSum errSum errLines
    outSum=$(sha256sum <"$outFilter" | cut -d' ' -f1)
    errSum=$(sha256sum <"$err" | cut -d' ' -f1)
    errLines=$(wc -l <"$err")

    local fMed cMed
    fMed=$(median "${filterTimes[@]}")
    cMed=$(median "${catTimes[@]}")
    rows+=("$(awk -v label="$label" -v bytes="$inBytes" -v points="$points" -v f="$fMed" -v c="$cMed" \
        -v peak="$peak" -v status="$status" -v errLines="$errLines" 'BEGIN {
            peakMb = (peak ~ /^[0-9]+$/) ? sprintf("%.1f", peak / 1024) : "n/a"
            printf "%s %.1f %d %.3f %.3f %.2f %.1f %.2f %.1f %s %s %s\n", label, bytes / 1e6, points, f, c,
                f / c, bytes / 1e6 / f, points / 1e6 / f, f * 1e9 / points, peakMb, status, errLines
        }')")
    sums+=("$label out $outSum")
    sums+=("$label err $errSum")
    nsPerPoint[$label]=$(awk -v f="$fMed" -v p="$points" 'BEGIN { printf "%.3f", f * 1e9 / p }')
    peakKb[$label]=$peak
}

benchmark typical "$typical"
benchmark huge "$huge"

# The report's tolerance sweep (the default 56 pairs, one limit) on the typical file, timed in
# turn with the filter on the same file; the sweep writes no thinned file.
report=$build/src/report/Vavozazuza-report
sweepRow="sweep: the report program is not built"
if [[ -x $report && -z ${VAVOZAZUZA_BIN:-} ]]; then
    sweepTimes=()
    filterTimes=()
    sweepPage=$data/out-sweep.html
    for ((i = 1; i <= 3; i++)); do
        say "sweep: run $i of 3"
        settle "$data/out-typical.txt"
        t0=$EPOCHREALTIME
        "$filter" "$typical" "$data/out-typical.txt" 2>/dev/null
        t1=$EPOCHREALTIME
        filterTimes+=("$(elapsed "$t0" "$t1")")
        settle "$sweepPage"
        t0=$EPOCHREALTIME
        "$report" --sweep --max-deviation 0.5 "$typical" "$sweepPage" >/dev/null
        t1=$EPOCHREALTIME
        sweepTimes+=("$(elapsed "$t0" "$t1")")
    done
    sweepPeak="n/a"
    if [[ -x /usr/bin/time ]]; then
        sweepPeak=$(/usr/bin/time -f %M "$report" --sweep --max-deviation 0.5 "$typical" "$sweepPage" 2>&1 >/dev/null | tail -n 1)
    fi
    rm -f "$sweepPage"
    sweepRow=$(awk -v s="$(median "${sweepTimes[@]}")" -v f="$(median "${filterTimes[@]}")" -v kb="$sweepPeak" 'BEGIN {
        peak = (kb ~ /^[0-9]+$/) ? sprintf("%.1f MB", kb / 1024) : "n/a"
        printf "sweep of 56 pairs on typical: %.3f s, %.2f x the filter (%.3f s; target at most 5), peak %s, %d cores\n", s, s / f, f, peak, '"$(nproc)"'
    }')
fi

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo "no commit")
[[ -z $(git status --porcelain --untracked-files=no 2>/dev/null) ]] || commit="$commit+changes"

echo
echo "filter   $filter ($commit)"
echo "machine  ${cpu:-unknown cpu}, $(nproc) cores; $pairs pairs, medians of wall time"
echo "inputs   $typical, $huge"
echo
{
    echo "file MB points filter_s cat_s ratio MB/s Mpoints/s ns/point peak_MB exit err_lines"
    printf '%s\n' "${rows[@]}"
} | column -t -R 2,3,4,5,6,7,8,9,10,11,12
echo
printf '%s\n' "${sums[@]}" | awk '{ printf "sha256 %-8s %-3s %s\n", $1, $2, $3 }'
echo
echo "$sweepRow"
awk -v t="${nsPerPoint[typical]}" -v h="${nsPerPoint[huge]}" -v kb="${peakKb[huge]}" -v p="$(pointLines "$huge")" 'BEGIN {
    printf "time per point, huge / typical: %.2f (target at most 1.5)\n", h / t
    if (kb ~ /^[0-9]+$/) printf "peak memory per point of huge: %.0f bytes, line texts included\n", kb * 1024 / p
}'
