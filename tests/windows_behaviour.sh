#!/bin/sh
# What the Windows programs must do where Windows differs from POSIX systems, run under Wine:
#   - every byte passes through as on Linux: CRLF, a lone CR and Ctrl-Z (no text mode, no end
#     of file at Ctrl-Z), in lines outside and inside a section;
#   - the input file is refused as output however it is spelled: in other case, through .\,
#     through a directory and .., through a hard link;
#   - names outside ASCII open for reading and writing and stand whole in messages (UTF-8);
#   - - is standard input and output, a pipe included, with the same-file refusal through it;
#   - --help and --version of both programs, status 0.
#
#   tests/windows_behaviour.sh RUNNER FILTER.exe REPORT.exe EXAMPLE VERSION
#
# RUNNER starts a Windows program (cmake/wine-run.sh). Ends with
# "windows_behaviour: N passed, M failed" and exits 1 when any check failed.
set -u
if [ "$#" -ne 5 ]; then
  echo "usage: $0 RUNNER FILTER.exe REPORT.exe EXAMPLE VERSION" >&2
  exit 2
fi
runner=$1
filterExe=$2
reportExe=$3
example=$4
version=$5
filter() { "$runner" "$filterExe" "$@"; }
report() { "$runner" "$reportExe" "$@"; }
# A command line run by cmd.exe, which redirects with Windows handles as a user's console does
# (Wine gives a file that the Unix shell redirects no identity to compare).
in_cmd() { "$runner" cmd /c "$*"; }
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

work=$(mktemp -d) || exit 2
trap 'cd /; rm -rf "$work"' EXIT
cd "$work" || exit 2

passed=0
failed=0
check() {
  label=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $label"
    failed=$((failed + 1))
  fi
}
same_bytes() { cmp -s "$1" "$2"; }
# has_line FILE TEXT: FILE holds TEXT as a whole line.
has_line() { grep -qxF -- "$2" "$1"; }
is_empty() { [ ! -s "$1" ]; }

# --- bytes through binary mode ---------------------------------------------------------------
# With both tolerances 0 nothing is thinned: the surface line just moves behind the cut line.
printf 'Title\r\nCtrl-Z \032 inside a line\n\032\nlone CR\rstays\n' >bytes.in
printf 'BEGIN CROSS-SECTIONS:\r\nCROSS-SECTION: 1\rA\r\nSURFACE LINE:\r\n' >>bytes.in
printf '0.0, 0.0, 1.0\r\n5.0, 0.0, 2.0\r\n30.0, 0.0, 5.0\r\n' >>bytes.in
printf 'CUT LINE:\r\n0.0, 0.0\r\nEND:\r\nEND CROSS-SECTIONS:\r\n\032\nlast line, no newline' >>bytes.in
printf 'Title\r\nCtrl-Z \032 inside a line\n\032\nlone CR\rstays\n' >bytes.want
printf 'BEGIN CROSS-SECTIONS:\r\nCROSS-SECTION: 1\rA\r\nCUT LINE:\r\n0.0, 0.0\r\n' >>bytes.want
printf 'SURFACE LINE:\r\n0.0, 0.0, 1.0\r\n5.0, 0.0, 2.0\r\n30.0, 0.0, 5.0\r\n' >>bytes.want
printf 'END:\r\nEND CROSS-SECTIONS:\r\n\032\nlast line, no newline\n' >>bytes.want
filter bytes.in bytes.out 0 0 2>bytes.err
check "CRLF, CR and Ctrl-Z: status $?" [ $? -eq 0 ]
check "CRLF, CR and Ctrl-Z: output differs from the bytes worked out by hand" same_bytes bytes.want bytes.out
check "CRLF, CR and Ctrl-Z: nothing on standard error" is_empty bytes.err

# --- the input file under other spellings ----------------------------------------------------
cp bytes.in same.txt
ln same.txt hard.txt
mkdir sub
for spelling in SAME.TXT Same.Txt './same.txt' '.\same.txt' 'sub/../same.txt' 'sub\..\SAME.TXT' \
  hard.txt; do
  filter same.txt "$spelling" 2>same.err
  status=$?
  check "same file [$spelling]: status $status, expected 1" [ "$status" -eq 1 ]
  check "same file [$spelling]: message" \
    has_line same.err "Cannot open $spelling for output: it is the input file."
  check "same file [$spelling]: input changed" same_bytes bytes.in same.txt
done

# --- names outside ASCII -----------------------------------------------------------------------
cp bytes.in 'Höhe ü 測量.txt'
filter 'Höhe ü 測量.txt' 'Ergebnis ü 測量.txt' 0 0 2>name.err
check "name outside ASCII: status $?" [ $? -eq 0 ]
check "name outside ASCII: output" same_bytes bytes.want 'Ergebnis ü 測量.txt'
filter 'Fehlt ü 測量.txt' out.txt 2>missing.err
check "missing file outside ASCII: status $?" [ $? -eq 1 ]
check "missing file outside ASCII: message" has_line missing.err "Cannot open Fehlt ü 測量.txt for input."

# --- standard input and output -----------------------------------------------------------------
filter - - 0 0 <bytes.in >dash.out 2>dash.err
check "- -: status $?" [ $? -eq 0 ]
check "- -: output" same_bytes bytes.want dash.out
cat bytes.in | filter - piped.out 0 0 2>piped.err
check "- from a pipe: status $?" [ $? -eq 0 ]
check "- from a pipe: output" same_bytes bytes.want piped.out
cp bytes.in stdin.txt
in_cmd "$(windows_path "$filterExe") - stdin.txt < stdin.txt" 2>stdin.err
check "- with the output as standard input: status $?" [ $? -eq 1 ]
check "- with the output as standard input: message" \
  has_line stdin.err "Cannot open stdin.txt for output: it is the input file."
check "- with the output as standard input: input changed" same_bytes bytes.in stdin.txt
report - page.html <"$example" >table.txt 2>report.err
check "report from standard input: status $?" [ $? -eq 0 ]
check "report from standard input: table" grep -q 'cross-sections: ' table.txt
check "report from standard input: page" grep -q '</html>' page.html

# --- --help and --version ----------------------------------------------------------------------
for name in Vavozazuza Vavozazuza-report; do
  program=filter
  [ "$name" = Vavozazuza-report ] && program=report
  "$program" --help >help.out 2>help.err
  check "$name --help: status $?" [ $? -eq 0 ]
  check "$name --help: exit statuses" grep -q '^Exit status: 0 after a complete run' help.out
  check "$name --help: nothing on standard error" is_empty help.err
  "$program" --version >version.out 2>&1
  check "$name --version: status $?" [ $? -eq 0 ]
  printf '%s %s\n' "$name" "$version" >version.want
  check "$name --version: output" same_bytes version.want version.out
done

echo "windows_behaviour: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
