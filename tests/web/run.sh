#!/bin/sh
# Runs the browser page's tests in headless Chromium: the page's downloads against the native
# programs' output, its safety with hostile files, and its use by mouse and keyboard.
#
#   tests/web/run.sh PAGE_HTML NATIVE_BUILD_DIR
#
# NATIVE_BUILD_DIR holds src/filter/Vavozazuza and src/report/Vavozazuza-report. Installs
# puppeteer-core (npm ci) when tests/web/node_modules is missing. Exits non-zero on any failure.

if [ "$#" -ne 2 ]; then
    echo "usage: $0 PAGE_HTML NATIVE_BUILD_DIR" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd) || exit 2
page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") || exit 2
native=$(cd "$2" && pwd) || exit 2

if [ ! -f "$page" ]; then
    echo "$0: no page $page" >&2
    exit 2
fi
for program in src/filter/Vavozazuza src/report/Vavozazuza-report; do
    if [ ! -x "$native/$program" ]; then
        echo "$0: no native program $native/$program" >&2
        exit 2
    fi
done
if [ ! -x /usr/bin/chromium ]; then
    echo "$0: /usr/bin/chromium is not installed" >&2
    exit 2
fi

if [ ! -d "$here/node_modules" ]; then
    (cd "$here" && npm ci --no-audit --no-fund) || exit 1
fi

cd "$here" || exit 2
VZ_PAGE=$page VZ_NATIVE=$native exec node --test --test-concurrency=1 \
    identity.test.mjs safety.test.mjs interaction.test.mjs
