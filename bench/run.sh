#!/usr/bin/env bash
# Reproduces the filter's performance figures in one command: installs what it uses when it is
# missing (scripts/deps.sh bench), builds in Release, generates the benchmark inputs if they are
# missing, and times the filter against `cat` on each of them, the two run alike: on every core
# or pinned to one, writing to tmpfs or to disk.
#
# usage: bench/run.sh [--quick]
#   --quick              a 50 MB typical file instead of 1 GiB, for a run of well under a minute
# environment:
#   BENCH_BYTES          size of the typical file (default 1G, or 50M with --quick; K, M, G suffixes)
#   BENCH_PAIRS          timed filter/cat pairs per row (default 7, at least 7 counts as a result)
#   BENCH_SEED           generator seed (default 1)
#   BENCH_HUGE_POINTS    surface points of the single huge cross-section (default 1000000)
#   VAVOZAZUZA_BIN       program to time instead of the freshly built filter (a path or a command
#                        such as cp), to compare versions or to try the script without the filter
#
# The rows: the typical file on every core and on one core, writing to tmpfs; the typical file
# on every core, writing to disk (bench/data); the huge cross-section on one core, writing to
# tmpfs; the typical file with --max-points on every core, writing to tmpfs, timed in turn with
# the same run without it; the report (with --csv and all three limits) and its sweep of 56 pairs
# on the typical file, each timed in turn with the filter on every core, their target a ratio to
# it. tmpfs is a directory in /dev/shm, removed at exit; without a writable tmpfs there, every
# row writes to disk and its label says so. One core is the first the process may run on, through
# taskset (util-linux); without taskset the one-core typical row is n/a and the huge file runs on
# every core. Peak memory comes from GNU time, run on the same cores and
# writing to the same place as its row. The table and the targets go to standard output, progress
# to standard error. The exit status is 1 when the typical file's output or messages differ
# between runs, with or without --max-points.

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
pairs=${BENCH_PAIRS:-7}
seed=${BENCH_SEED:-1}
hugePoints=${BENCH_HUGE_POINTS:-1000000}
build="build-release"
data=bench/data
gnuTime=/usr/bin/time

say() { echo "bench: $*" >&2; }
die() {
    echo "bench: $*" >&2
    exit 1
}

[[ $pairs =~ ^[1-9][0-9]*$ ]] || die "BENCH_PAIRS must be a positive number, not '$pairs'"
((pairs >= 7)) || say "only $pairs pairs; medians of fewer than 7 are not a result to quote"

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

cores=$(nproc)
coresLabel=${cores}cores
((cores > 1)) || coresLabel=1core

# The first processor this process may run on: 0, unless a cpuset leaves it out.
oneCpu=""
oneCpuWhy=""
if ! command -v taskset >/dev/null 2>&1; then
    oneCpuWhy="taskset is missing (apt-get install util-linux)"
else
    oneCpu=$(taskset -pc $$ 2>/dev/null | sed -n 's/.*: *\([0-9][0-9]*\).*/\1/p') || true
    [[ -n $oneCpu ]] || oneCpuWhy="taskset could not tell the processors this process may use"
fi
[[ -z $oneCpuWhy ]] || say "$oneCpuWhy: no run on one core"

# tmpfs takes the disk out of the filter's figures; it holds both outputs of a row at once.
fast=$data
fastPlace=disk
fastWhy=""
scratch=""
shm=/dev/shm
if [[ ! -d $shm || ! -w $shm || $(stat -f -c %T "$shm" 2>/dev/null) != tmpfs ]]; then
    fastWhy="$shm is not a writable tmpfs"
elif ! awk -v availKb="$(df -Pk "$shm" | awk 'NR == 2 { print $4 }')" \
    -v need="$(stat -c %s "$typical" "$huge" | sort -g | tail -n 1)" \
    'BEGIN { exit !(availKb * 1024 > 2 * need + 64 * 1048576) }'; then
    fastWhy="$shm has too little room for the outputs of the filter and cat"
else
    scratch=$shm/vavozazuza-bench-$$
    mkdir -m 700 "$scratch" || die "could not make $scratch"
    trap 'rm -rf "$scratch"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    fast=$scratch
    fastPlace=tmpfs
fi
[[ -z $fastWhy ]] || say "$fastWhy: every row writes to disk, into $data"

onCpu() { # processor, or "" for every one; command...
    local cpu=$1
    shift
    if [[ -n $cpu ]]; then
        taskset -c "$cpu" "$@"
    else
        "$@"
    fi
}

rows=()
notes=()
declare -A labels nsPerPoint peakKb ratio points outSums errSums

benchmark() { # key, label, input file, output directory, processor to pin to or "" for every one
    local key=$1 label=$2 in=$3 dir=$4 cpu=$5
    labels[$key]=$label
    # Named after the input alone, so that runs that should write the same bytes name the same file.
    local name=${key%%-*}
    local outFilter=$dir/out-$name.txt outCat=$dir/out-$name.cat.txt err=$dir/out-$name.err
    local inBytes status=0 t0 t1 i
    local -a filterTimes=() catTimes=()
    points[$key]=$(pointLines "$in")
    inBytes=$(stat -c %s "$in")

    say "$label: warming the page cache"
    onCpu "$cpu" "$filter" "$in" "$outFilter" 2>"$err" || status=$?
    onCpu "$cpu" cat "$in" >"$outCat"

    for ((i = 1; i <= pairs; i++)); do
        say "$label: pair $i of $pairs"
        settle "$outFilter"
        t0=$EPOCHREALTIME
        onCpu "$cpu" "$filter" "$in" "$outFilter" 2>"$err" || status=$?
        t1=$EPOCHREALTIME
        filterTimes+=("$(elapsed "$t0" "$t1")")

        settle "$outCat"
        t0=$EPOCHREALTIME
        onCpu "$cpu" cat "$in" >"$outCat"
        t1=$EPOCHREALTIME
        catTimes+=("$(elapsed "$t0" "$t1")")
    done
    rm -f "$outCat"

    say "$label: peak memory and checksums"
    local peak="n/a" timeLog=$dir/out-$name.time
    settle "$outFilter"
    if [[ -x $gnuTime ]]; then
        onCpu "$cpu" "$gnuTime" -v -o "$timeLog" "$filter" "$in" "$outFilter" 2>"$err" || status=$?
        peak=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$timeLog")
        rm -f "$timeLog"
    else
        say "$gnuTime is missing (apt-get install time): no peak memory"
        onCpu "$cpu" "$filter" "$in" "$outFilter" 2>"$err" || status=$?
    fi
    local errLines
    outSums[$key]=$(sha256sum <"$outFilter" | cut -d' ' -f1)
    errSums[$key]=$(sha256sum <"$err" | cut -d' ' -f1)
    errLines=$(wc -l <"$err")
    [[ $dir != "$scratch" ]] || rm -f "$outFilter" "$err"

    local fMed cMed
    fMed=$(median "${filterTimes[@]}")
    cMed=$(median "${catTimes[@]}")
    rows+=("$(awk -v label="$label" -v bytes="$inBytes" -v points="${points[$key]}" -v f="$fMed" -v c="$cMed" \
        -v peak="$peak" -v status="$status" -v errLines="$errLines" 'BEGIN {
            peakMb = (peak ~ /^[0-9]+$/) ? sprintf("%.1f", peak / 1024) : "n/a"
            printf "%s %.1f %d %.3f %.3f %.2f %.1f %.2f %.1f %s %s %s\n", label, bytes / 1e6, points, f, c,
                f / c, bytes / 1e6 / f, points / 1e6 / f, f * 1e9 / points, peakMb, status, errLines
        }')")
    ratio[$key]=$(awk -v f="$fMed" -v c="$cMed" 'BEGIN { printf "%.2f", f / c }')
    nsPerPoint[$key]=$(awk -v f="$fMed" -v p="${points[$key]}" 'BEGIN { printf "%.3f", f * 1e9 / p }')
    peakKb[$key]=$peak
}

notRun() { # label, input file, why
    rows+=("$(awk -v label="$1" -v bytes="$(stat -c %s "$2")" -v points="$(pointLines "$2")" \
        'BEGIN { printf "%s %.1f %d n/a n/a n/a n/a n/a n/a n/a n/a n/a\n", label, bytes / 1e6, points }')")
    notes+=("$1: not run, $3")
}

benchmark typical "typical/$coresLabel/$fastPlace" "$typical" "$fast" ""
if [[ -n $oneCpu ]]; then
    benchmark typical-1 "typical/1core/$fastPlace" "$typical" "$fast" "$oneCpu"
else
    notRun "typical/1core/$fastPlace" "$typical" "$oneCpuWhy"
fi
if [[ -n $scratch ]]; then
    benchmark typical-disk "typical/$coresLabel/disk" "$typical" "$data" ""
fi
if [[ -n $oneCpu ]]; then
    benchmark huge "huge/1core/$fastPlace" "$huge" "$fast" "$oneCpu"
else
    benchmark huge "huge/$coresLabel/$fastPlace" "$huge" "$fast" ""
    notes+=("huge/$coresLabel/$fastPlace: on every core, $oneCpuWhy")
fi
[[ -z $fastWhy ]] || notes+=("every row writes to disk, into $data: $fastWhy")

# The point limit on the typical file, on every core writing to tmpfs, timed in turn with the same
# run without it, then run on one core (one worker) to compare its bytes. 180 points: genXsects
# gives each cross-section 200 + 3800 u^2 points about 1 m apart (u uniform), at every size and
# seed, and the default tolerances keep roughly one in ten; bench/fitRules (which prints the
# count a third of the cross-sections exceed) finds 31 to 33 % of them over 180 after default
# thinning, on the 50 MB and 1 GiB files of seed 1 and the 50 MB file of seed 2.
maxPoints=180
limitLabel="typical/$coresLabel/$fastPlace --max-points $maxPoints"
limitRatio=n/a
limitHow="not run with VAVOZAZUZA_BIN"
limitRow="$limitLabel: not run with VAVOZAZUZA_BIN, which may not know the option"
limitOutSum="" limitErrSum="" limitOneOutSum="" limitOneErrSum=""
if [[ -z ${VAVOZAZUZA_BIN:-} ]]; then
    limitOut=$fast/out-limit.txt limitErr=$fast/out-limit.err plainOut=$fast/out-limit-plain.txt
    limitStatus=0
    limitTimes=()
    plainTimes=()
    say "$limitLabel: warming the page cache"
    "$filter" --max-points "$maxPoints" "$typical" "$limitOut" 2>"$limitErr" || limitStatus=$?
    for ((i = 1; i <= pairs; i++)); do
        say "$limitLabel: pair $i of $pairs"
        settle "$limitOut"
        t0=$EPOCHREALTIME
        "$filter" --max-points "$maxPoints" "$typical" "$limitOut" 2>"$limitErr" || limitStatus=$?
        t1=$EPOCHREALTIME
        limitTimes+=("$(elapsed "$t0" "$t1")")
        settle "$plainOut"
        t0=$EPOCHREALTIME
        "$filter" "$typical" "$plainOut" 2>/dev/null
        t1=$EPOCHREALTIME
        plainTimes+=("$(elapsed "$t0" "$t1")")
    done
    limitOutSum=$(sha256sum <"$limitOut" | cut -d' ' -f1)
    limitErrSum=$(sha256sum <"$limitErr" | cut -d' ' -f1)
    if [[ -n $oneCpu ]]; then
        say "$limitLabel: one run on one core"
        settle "$limitOut"
        onCpu "$oneCpu" "$filter" --max-points "$maxPoints" "$typical" "$limitOut" 2>"$limitErr" || true
        limitOneOutSum=$(sha256sum <"$limitOut" | cut -d' ' -f1)
        limitOneErrSum=$(sha256sum <"$limitErr" | cut -d' ' -f1)
    fi
    rm -f "$limitOut" "$limitErr" "$plainOut"
    limitMed=$(median "${limitTimes[@]}")
    plainMed=$(median "${plainTimes[@]}")
    limitRatio=$(awk -v l="$limitMed" -v p="$plainMed" 'BEGIN { printf "%.2f", l / p }')
    limitHow=$(awk -v l="$limitMed" -v p="$plainMed" 'BEGIN { printf "%.3f / %.3f s", l, p }')
    limitRow=$(awk -v label="$limitLabel" -v l="$limitMed" -v p="$plainMed" -v status="$limitStatus" 'BEGIN {
        printf "%s: %.3f s, %.2f x the same run without it (%.3f s; target at most 1.3), exit %s\n", label, l, l / p, p, status
    }')
fi

# The report and its tolerance sweep on the typical file, each timed in turn with the filter on
# the same file and cores, writing to the same place: checking a thinning should cost little more
# than the thinning. The report has the CSV and all three limits; the sweep its default 56 pairs
# and one limit. Neither writes a thinned file.
report=$build/src/report/Vavozazuza-report
reportRatio=n/a reportHow="the report program is not built"
sweepRatio=n/a sweepHow="the report program is not built"
sweepPeakMb=n/a
reportArgs=(--csv "$fast/out-report.csv" --max-deviation 0.5 --max-rise 2 --max-points "$maxPoints")
sweepArgs=(--sweep --max-deviation 0.5)

againstFilter() { # label, runs, page to write, report arguments...; sets ratioFound and howFound
    local label=$1 runs=$2 page=$3
    shift 3
    local -a times=() filterTimes=()
    local i t0 t1 med fMed
    say "$label: warming the page cache"
    "$report" "$@" "$typical" "$page" >/dev/null 2>&1 || true
    for ((i = 1; i <= runs; i++)); do
        say "$label: pair $i of $runs"
        settle "$fast/out-typical.txt"
        t0=$EPOCHREALTIME
        "$filter" "$typical" "$fast/out-typical.txt" 2>/dev/null || true
        t1=$EPOCHREALTIME
        filterTimes+=("$(elapsed "$t0" "$t1")")
        settle "$page"
        t0=$EPOCHREALTIME
        "$report" "$@" "$typical" "$page" >/dev/null 2>&1 || true
        t1=$EPOCHREALTIME
        times+=("$(elapsed "$t0" "$t1")")
    done
    rm -f "$fast/out-typical.txt"
    med=$(median "${times[@]}")
    fMed=$(median "${filterTimes[@]}")
    ratioFound=$(awk -v r="$med" -v f="$fMed" 'BEGIN { printf "%.2f", r / f }')
    howFound=$(awk -v r="$med" -v f="$fMed" 'BEGIN { printf "%.3f / %.3f s", r, f }')
}

if [[ -x $report && -z ${VAVOZAZUZA_BIN:-} ]]; then
    againstFilter "report --csv, three limits" "$pairs" "$fast/out-report.html" "${reportArgs[@]}"
    reportRatio=$ratioFound reportHow=$howFound
    againstFilter "sweep of 56 pairs" 3 "$fast/out-sweep.html" "${sweepArgs[@]}"
    sweepRatio=$ratioFound sweepHow=$howFound
    if [[ -x $gnuTime ]]; then
        sweepPeakMb=$("$gnuTime" -f %M "$report" "${sweepArgs[@]}" "$typical" "$fast/out-sweep.html" 2>&1 >/dev/null |
            tail -n 1 | awk '/^[0-9]+$/ { printf "%.1f", $1 / 1024 }')
        [[ -n $sweepPeakMb ]] || sweepPeakMb=n/a
    fi
    rm -f "$fast/out-report.html" "$fast/out-report.csv" "$fast/out-sweep.html"
elif [[ -n ${VAVOZAZUZA_BIN:-} ]]; then
    reportHow="not run with VAVOZAZUZA_BIN"
    sweepHow=$reportHow
fi

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo "no commit")
[[ -z $(git status --porcelain --untracked-files=no 2>/dev/null) ]] || commit="$commit+changes"

echo
echo "filter   $filter ($commit)"
echo "machine  ${cpu:-unknown cpu}, $cores cores; $pairs pairs, medians of wall time"
echo "inputs   $typical, $huge"
if [[ -n $scratch ]]; then
    echo "output   tmpfs: $scratch (removed at exit); disk: $data"
else
    echo "output   disk: $data ($fastWhy)"
fi
if [[ -n $oneCpu ]]; then
    echo "1core    processor $oneCpu (taskset), for the filter and cat alike"
else
    echo "1core    n/a: $oneCpuWhy"
fi
echo
{
    echo "file MB points filter_s cat_s ratio MB/s Mpoints/s ns/point peak_MB exit err_lines"
    printf '%s\n' "${rows[@]}"
} | column -t -R 2,3,4,5,6,7,8,9,10,11,12
((${#notes[@]} == 0)) || printf 'note: %s\n' "${notes[@]}"

# A target is met when its figure, as printed, is at most the limit.
target() { # what, figure or "n/a", limit, how the figure was obtained
    local verdict
    verdict=$(awk -v v="$2" -v limit="$3" 'BEGIN {
        print (v !~ /^[0-9.]+$/) ? "not measured" : (v + 0 <= limit + 0) ? "met" : "MISSED"
    }')
    printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "at most $3" "$verdict" "$4"
}
hugeLabel=huge/1core/$fastPlace
[[ -n $oneCpu ]] || hugeLabel=huge/$coresLabel/$fastPlace
hugeBytesPerPoint=n/a hugePeakMb=n/a typicalPeakMb=n/a
if [[ ${peakKb[huge]} =~ ^[0-9]+$ ]]; then
    hugePeakMb=$(awk -v kb="${peakKb[huge]}" 'BEGIN { printf "%.1f", kb / 1024 }')
    hugeBytesPerPoint=$(awk -v kb="${peakKb[huge]}" -v p="${points[huge]}" 'BEGIN { printf "%.1f", kb * 1024 / p }')
fi
[[ ! ${peakKb[typical]} =~ ^[0-9]+$ ]] ||
    typicalPeakMb=$(awk -v kb="${peakKb[typical]}" 'BEGIN { printf "%.1f", kb / 1024 }')
hugeOverTypical=n/a
hugeOverTypicalHow="needs both files on one core"
if [[ -n $oneCpu ]]; then
    hugeOverTypical=$(awk -v h="${nsPerPoint[huge]}" -v t="${nsPerPoint[typical-1]}" \
        'BEGIN { printf "%.2f", h / t }')
    hugeOverTypicalHow=$(awk -v h="${nsPerPoint[huge]}" -v t="${nsPerPoint[typical-1]}" \
        'BEGIN { printf "%.1f / %.1f ns", h, t }')
fi
typical1Ratio=n/a
[[ -z $oneCpu ]] || typical1Ratio=${ratio[typical-1]}

echo
{
    echo "target	figure	limit	verdict	from"
    target "typical/$coresLabel/$fastPlace ratio to cat" "${ratio[typical]}" 1.4 "filter_s / cat_s"
    target "typical/1core/$fastPlace ratio to cat" "$typical1Ratio" 2.5 "filter_s / cat_s"
    target "$hugeLabel time per point / typical/1core/$fastPlace's" "$hugeOverTypical" 1.5 "$hugeOverTypicalHow"
    target "$hugeLabel peak memory, MB" "$hugePeakMb" 90 "peak_MB"
    target "$hugeLabel peak memory per point, bytes" "$hugeBytesPerPoint" 80 "peak RSS / points"
    target "typical/$coresLabel/$fastPlace peak memory, MB" "$typicalPeakMb" 32 "peak_MB"
    target "$limitLabel time / without it" "$limitRatio" 1.3 "$limitHow"
    target "typical/$coresLabel/$fastPlace report --csv, three limits / filter" "$reportRatio" 1.3 "$reportHow"
    target "typical/$coresLabel/$fastPlace sweep of 56 pairs / filter" "$sweepRatio" 5 "$sweepHow"
} | column -t -s $'\t'

# Threads must not change a byte of what the filter writes.
echo
differs=0
coresWord=$cores
((cores != 2)) || coresWord=two
for key in typical huge; do
    printf 'sha256 %-8s out %s\n' "$key" "${outSums[$key]}"
    printf 'sha256 %-8s err %s\n' "$key" "${errSums[$key]}"
done
for key in typical-1 typical-disk; do
    [[ -n ${outSums[$key]:-} ]] || continue
    between="between one and $coresWord cores"
    [[ $key == typical-1 ]] || between="between two runs on $coresWord cores, writing to tmpfs and to disk"
    if [[ ${outSums[$key]} != "${outSums[typical]}" ]]; then
        echo "OUTPUT DIFFERS $between: ${labels[$key]} out ${outSums[$key]}"
        differs=1
    fi
    if [[ ${errSums[$key]} != "${errSums[typical]}" ]]; then
        echo "MESSAGES DIFFER $between: ${labels[$key]} err ${errSums[$key]}"
        differs=1
    fi
done
if [[ -n $limitOutSum ]]; then
    printf 'sha256 %-8s out %s\n' "limit" "$limitOutSum"
    printf 'sha256 %-8s err %s\n' "limit" "$limitErrSum"
fi
if [[ -n $limitOneOutSum ]]; then
    if [[ $limitOneOutSum != "$limitOutSum" ]]; then
        echo "OUTPUT DIFFERS between one and $coresWord cores with --max-points $maxPoints: out $limitOneOutSum"
        differs=1
    fi
    if [[ $limitOneErrSum != "$limitErrSum" ]]; then
        echo "MESSAGES DIFFER between one and $coresWord cores with --max-points $maxPoints: err $limitOneErrSum"
        differs=1
    fi
elif [[ -n $limitOutSum ]]; then
    echo "--max-points $maxPoints: not compared with one core, $oneCpuWhy"
fi
echo
echo "$limitRow"
echo "sweep of 56 pairs on typical: peak $sweepPeakMb MB"

((differs == 0)) || die "the typical file's output differs between runs"
