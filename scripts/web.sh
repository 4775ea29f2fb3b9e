#!/bin/sh
# Builds the browser page, build-web/vavozazuza.html: the filter's and the report's own code
# compiled to WebAssembly by emscripten, in one self-contained HTML file that thins a file inside
# the browser. Then tests it in headless Chromium against the native programs, built here in
# build-web-native.
#
#   scripts/web.sh          build, then run tests/web/run.sh
#   scripts/web.sh build    build only
set -eu
cd "$(dirname "$0")/.."
case "${1:-}" in
"" | build) ;;
*)
    echo "usage: $0 [build]" >&2
    exit 2
    ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
scripts/deps.sh web

# The native programs the page's output is compared with.
cmake -S . -B build-web-native -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_TESTS=OFF >/dev/null
cmake --build build-web-native -j"$jobs" --target Vavozazuza Vavozazuza-report >/dev/null

# Debian's emscripten finds its Node.js modules only through NODE_PATH.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH
emcmake cmake -S . -B build-web/obj -DCMAKE_BUILD_TYPE=Release -DVAVOZAZUZA_WERROR=ON \
    -DVAVOZAZUZA_PAGE_FILE="$(pwd)/build-web/vavozazuza.html" >/dev/null
cmake --build build-web/obj -j"$jobs" --target page >/dev/null
echo "built build-web/vavozazuza.html ($(wc -c <build-web/vavozazuza.html) bytes)"

if [ "${1:-}" = build ]; then
    exit 0
fi
if [ -f tests/web/run.sh ]; then
    tests/web/run.sh build-web/vavozazuza.html build-web-native
fi
