#!/bin/sh
# Runs a Windows program under Wine for the tests of the Windows build: in a Wine prefix of its
# own (WINEPREFIX, by default ~/.wine-vavozazuza), created on first use, and with Wine's own
# diagnostics switched off, so that the program's standard error holds only what it wrote.
#   cmake/wine-run.sh PROGRAM.exe [ARGUMENT...]
set -eu
export WINEDEBUG=-all
# Names outside ASCII pass between the shell and Wine as UTF-8.
export LC_ALL=C.UTF-8
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-vavozazuza}"
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # One creator when tests start in parallel; the others wait for it.
  flock "$WINEPREFIX/.creating" sh -c \
    '[ -f "$WINEPREFIX/system.reg" ] || { wine wineboot --init && wineserver -w; }' >/dev/null 2>&1
fi
exec wine "$@"
