#!/bin/sh
# Run one end-to-end case of the filter and compare what it did with what
# the case expects.
#
#   tests/run_case.sh BIN CASEDIR NAME
#
# Runs   BIN CASEDIR/NAME.in OUT [arguments from CASEDIR/NAME.args]
# and checks, for the case NAME:
#   - the output file, byte for byte, against NAME.out;
#   - standard error, byte for byte, against NAME.err (empty when absent);
#   - the exit status against NAME.status (0 when absent);
#   - standard output, which must stay empty.
# Exits 0 when everything matches, 1 on any mismatch (each one reported with
# the case file it concerns), 2 when the case itself is incomplete.

if [ "$#" -ne 3 ]; then
    echo "usage: $0 BIN CASEDIR NAME" >&2
    exit 2
fi

bin=$1
dir=$2
name=$3
case_in=$dir/$name.in
case_out=$dir/$name.out
case_args=$dir/$name.args
case_err=$dir/$name.err
case_status=$dir/$name.status

if [ ! -f "$case_in" ]; then
    echo "FAIL $name: input file $case_in is missing" >&2
    exit 2
fi
if [ ! -f "$case_out" ]; then
    echo "FAIL $name: expected output $case_out is missing" >&2
    exit 2
fi

tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
trap 'exit 2' HUP INT TERM

# The arguments file holds one line: the distance, then optionally the slope.
args=
if [ -f "$case_args" ]; then
    IFS= read -r args <"$case_args" || [ -n "$args" ]
fi

expected_status=0
if [ -f "$case_status" ]; then
    IFS= read -r expected_status <"$case_status" || [ -n "$expected_status" ]
fi

# Word splitting of $args is intended; globbing is not.
set -f
# shellcheck disable=SC2086
"$bin" "$case_in" "$tmp/out" $args >"$tmp/stdout" 2>"$tmp/stderr"
status=$?
set +f

failed=0

if [ ! -f "$tmp/out" ]; then
    echo "FAIL $name: no output file was written (expected $case_out)"
    failed=1
elif ! cmp -s "$case_out" "$tmp/out"; then
    echo "FAIL $name: output differs from $case_out"
    diff -u "$case_out" "$tmp/out" | sed -n '1,60p'
    cmp "$case_out" "$tmp/out"
    failed=1
fi

if [ -f "$case_err" ]; then
    if ! cmp -s "$case_err" "$tmp/stderr"; then
        echo "FAIL $name: standard error differs from $case_err"
        diff -u "$case_err" "$tmp/stderr" | sed -n '1,40p'
        failed=1
    fi
elif [ -s "$tmp/stderr" ]; then
    echo "FAIL $name: standard error should be empty (no $case_err), got:"
    sed -n '1,20p' "$tmp/stderr"
    failed=1
fi

if [ "$status" != "$expected_status" ]; then
    if [ -f "$case_status" ]; then
        echo "FAIL $name: exit status $status, expected $expected_status (from $case_status)"
    else
        echo "FAIL $name: exit status $status, expected 0 (no $case_status)"
    fi
    failed=1
fi

if [ -s "$tmp/stdout" ]; then
    echo "FAIL $name: standard output should be empty, got:"
    sed -n '1,20p' "$tmp/stdout"
    failed=1
fi

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "ok $name"
exit 0
