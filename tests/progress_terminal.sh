#!/bin/sh
# The progress line on a terminal. Each program reads a pipe that stalls for two seconds after
# its first 256 kB, inside a pseudo-terminal made by script(1), so that the run lasts over a
# second. What the terminal shows, less the rewritten line and its erasing, must be exactly what
# the program writes with its streams redirected; the erasing blanks the widest line; the line is
# not shown when the thinned lines go to the terminal, nor when standard error goes to a file.
#
#   tests/progress_terminal.sh FILTER REPORT CASEDIR
#
# Exits 0 when every check passes, 1 otherwise (each failure named), 77 (skipped) without
# util-linux's script.

if [ "$#" -ne 3 ]; then
    echo "usage: $0 FILTER REPORT CASEDIR" >&2
    exit 2
fi
filter=$1
report=$2
cases=$3
if ! script -qec true /dev/null >/dev/null 2>&1 </dev/null; then
    echo "SKIP: no script(1) from util-linux"
    exit 77
fi

tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Lines outside any cross-section, copied as they are; more than a pipe holds, so the stall
# begins only once the program is reading. Then a cross-section whose vertex is not found.
awk 'BEGIN { for (i = 0; i < 4000; i++) printf "# line %05d before the cross-sections, copied unchanged\n", i }' \
    >"$tmp/head.txt"
cp "$cases/vertex_not_found.in" "$tmp/tail.txt"
cat "$tmp/head.txt" "$tmp/tail.txt" >"$tmp/whole.txt"
cat >"$tmp/slow.sh" <<SLOW
(cat "$tmp/head.txt"; sleep 2; cat "$tmp/tail.txt") | "\$@"
SLOW

# Runs "$@" in a pseudo-terminal on the stalling pipe; the terminal's text goes to $tmp/NAME.tty
# and the exit status to $tmp/NAME.status.
on_terminal() {
    name=$1
    shift
    command="sh '$tmp/slow.sh'"
    for argument in "$@"; do
        command="$command '$argument'"
    done
    script -qec "$command" /dev/null </dev/null >"$tmp/$name.tty"
    echo $? >"$tmp/$name.status"
}

on_terminal filter "$filter" - "$tmp/filter.out" &
on_terminal report "$report" - "$tmp/report.html" &
on_terminal sweep "$report" --sweep - "$tmp/sweep.html" &
on_terminal toTerminal "$filter" - - &
on_terminal errorToFile sh -c '"$0" - "$1" 2>"$2"' "$filter" "$tmp/errorToFile.out" \
    "$tmp/errorToFile.err" &
wait

# What the terminal kept: the carriage return of each line end dropped, then everything up to
# the last carriage return left on a line, which is where the progress line was erased.
kept() {
    LC_ALL=C sed 's/\r$//; s/.*\r//' "$tmp/$1.tty"
}

# A progress line was shown, and the last erasing blanks as many columns as the widest.
shown_and_erased() {
    LC_ALL=C tr '\r' '\n' <"$tmp/$1.tty" | LC_ALL=C awk '
        / read, [0-9.]+ [kMG]?B\/s$/ { if (length($0) > widest) widest = length($0) }
        /^ +$/ { blank = length($0) }
        END { exit !(widest > 0 && blank == widest) }'
}

# The redirected runs that the terminal's text must equal.
"$filter" - "$tmp/plain.out" <"$tmp/whole.txt" >"$tmp/plain.stdout" 2>"$tmp/plain.err"
plain_status=$?
"$report" - "$tmp/plainReport.html" <"$tmp/whole.txt" >"$tmp/plainReport.text" 2>&1
plain_report_status=$?
"$report" --sweep - "$tmp/plainSweep.html" <"$tmp/whole.txt" >"$tmp/plainSweep.text" 2>&1
plain_sweep_status=$?

cat "$tmp/head.txt" "$cases/vertex_not_found.out" >"$tmp/expected.out"
cmp -s "$tmp/plain.out" "$tmp/expected.out" || fail "redirected filter: output"
cmp -s "$tmp/plain.err" "$cases/vertex_not_found.err" || fail "redirected filter: messages"
[ "$plain_status" = 0 ] || fail "redirected filter: status $plain_status"

for run in filter report sweep; do
    shown_and_erased $run || fail "$run: no progress line, or one not erased over its width"
done
kept filter | cmp -s - "$cases/vertex_not_found.err" || fail "filter: terminal text"
cmp -s "$tmp/filter.out" "$tmp/expected.out" || fail "filter: output"
[ "$(cat "$tmp/filter.status")" = "$plain_status" ] || fail "filter: status"

kept report | cmp -s - "$tmp/plainReport.text" || fail "report: terminal text"
cmp -s "$tmp/report.html" "$tmp/plainReport.html" || fail "report: page"
[ "$(cat "$tmp/report.status")" = "$plain_report_status" ] || fail "report: status"

kept sweep | cmp -s - "$tmp/plainSweep.text" || fail "sweep: terminal text"
cmp -s "$tmp/sweep.html" "$tmp/plainSweep.html" || fail "sweep: page"
[ "$(cat "$tmp/sweep.status")" = "$plain_sweep_status" ] || fail "sweep: status"

# The thinned lines on the terminal: no progress line among them.
if LC_ALL=C grep -q ' read, ' "$tmp/toTerminal.tty"; then
    fail "thinned lines on the terminal: a progress line among them"
fi
[ "$(cat "$tmp/toTerminal.status")" = "$plain_status" ] || fail "thinned lines on the terminal: status"

# Standard error in a file, standard output on the terminal: the messages as ever, nothing else.
cmp -s "$tmp/errorToFile.err" "$cases/vertex_not_found.err" || fail "messages to a file"
[ -s "$tmp/errorToFile.tty" ] && fail "messages to a file: the terminal got text"
cmp -s "$tmp/errorToFile.out" "$tmp/expected.out" || fail "messages to a file: output"

[ "$failed" = 0 ] && echo "progress_terminal: all checks passed"
exit "$failed"
