# shellcheck shell=sh disable=SC2034,SC2154
# Shared by the shell tests, sourced after setting `name`: a scratch folder `$top` removed at the
# end, pass/fail counters with `check`, the closing summary, and headless Chromium for the page
# tests.

top=$(mktemp -d) || exit 2
trap 'rm -rf "$top"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
# check GOT EXPECTED WHAT
check() {
    if [ "$1" = "$2" ]; then
        pass
    else
        fail "$3: got '$1', expected '$2'"
    fi
}

# Ends the test: "NAME: N passed, M failed", and the status 1 when any check failed.
finish() {
    if [ "$failed" -gt 0 ] && [ -s "$top/browser.log" ]; then
        echo "--- browser messages:"
        tail -n 20 "$top/browser.log"
    fi
    echo "$name: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# Sets `browser`, or skips the test (77) when Chromium is not installed.
find_browser() {
    browser=""
    for candidate in chromium chromium-browser; do
        if command -v "$candidate" >/dev/null 2>&1; then
            browser=$candidate
            return
        fi
    done
    echo "$name: chromium is not installed (scripts/deps.sh chromium installs it); skipped"
    exit 77
}

# Chromium with nothing that reaches a network or a desktop session.
run_browser() {
    timeout 180 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$(mktemp -d "$top/profile.XXXXXX")" "$@" 2>>"$top/browser.log"
}

# check_screenshot PAGE: a PNG of 1280 x 2000 pixels with more than a blank page in it.
check_screenshot() {
    shot=$top/shot.png
    run_browser --screenshot="$shot" --window-size=1280,2000 "file://$1" >/dev/null
    signature=$(head -c 8 "$shot" 2>/dev/null | od -An -tx1 | tr -d ' \n')
    check "$signature" "89504e470d0a1a0a" "PNG signature of the screenshot"
    size=0
    [ -f "$shot" ] && size=$(wc -c <"$shot")
    dimensions=$(od -An -j16 -N8 -tu1 "$shot" 2>/dev/null | tr -s ' ' | sed 's/^ //')
    if [ "$size" -gt 20000 ] && [ "$dimensions" = "0 0 5 0 0 0 7 208" ]; then
        pass
    else
        fail "screenshot of $size bytes, IHDR size bytes '$dimensions' (expected 1280 x 2000)"
    fi
}

# printed_pixels PAGE COLOUR PPMCOLOUR: prints the page to PDF, renders it at 96 dots per inch
# and sets `pixels` to the number of pixels close to the colour (RRGGBB); empty after a failure.
printed_pixels() {
    pixels=""
    pdf=$top/page.pdf
    run_browser --no-pdf-header-footer --print-to-pdf="$pdf" "file://$1" >/dev/null
    if ! command -v pdftoppm >/dev/null 2>&1; then
        fail "pdftoppm (poppler-utils) is not installed; scripts/deps.sh chromium installs it"
    elif [ ! -s "$pdf" ]; then
        fail "no PDF was printed"
    elif ! pdftoppm -r 96 "$pdf" "$top/printed" 2>>"$top/browser.log"; then
        fail "pdftoppm could not render the printed page"
    else
        pixels=$("$3" "$2" 40 "$top"/printed*.ppm)
    fi
}
