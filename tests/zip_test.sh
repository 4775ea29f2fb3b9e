#!/bin/sh
# Builds the Windows release zip from a Windows build directory and checks it from the outside:
#   zip_test.sh BUILD_DIR CPACK RUNNER CASEDIR EXAMPLE VERSION [WEB_PAGE]
# The zip must be named vavozazuza-VERSION-win64.zip and hold one folder with both programs, the
# README, the license, the changelog, the manual pages as text and doc/windows.md, and the
# browser page WEB_PAGE when the build installs one. The
# Vavozazuza.exe unpacked from it, started by RUNNER
# (Wine) with nothing but its own folder to load from, must pass every end-to-end case of
# CASEDIR and thin EXAMPLE exactly as the program in the build directory does.
set -eu
build=$1
cpack=$2
runner=$3
cases=$4
example=$5
version=$6
webPage=${7:-}
here=$(cd "$(dirname "$0")" && pwd)

fail=0
complain() {
  echo "FAIL: $*" >&2
  fail=1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package and its staging tree go to the temporary directory.
if ! (cd "$build" && "$cpack" -G ZIP -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack -G ZIP failed" >&2
  exit 1
fi
zip=$work/out/vavozazuza-$version-win64.zip
if [ ! -f "$zip" ]; then
  ls -l "$work/out" >&2
  echo "FAIL: no vavozazuza-$version-win64.zip" >&2
  exit 1
fi

folder=vavozazuza-$version-win64
cmake -E tar tf "$zip" | sort >"$work/contents"
printf '%s\n' "$folder/README.md" "$folder/Vavozazuza-report.exe" "$folder/Vavozazuza-report.txt" \
  "$folder/Vavozazuza.exe" "$folder/Vavozazuza.txt" "$folder/LICENSE.txt" "$folder/CHANGELOG.md" \
  "$folder/doc/" "$folder/doc/windows.md" >"$work/expected"
[ -z "$webPage" ] || echo "$folder/vavozazuza.html" >>"$work/expected"
sort -o "$work/expected" "$work/expected"
cmp -s "$work/expected" "$work/contents" ||
  complain "zip contents differ: $(diff "$work/expected" "$work/contents" | tr '\n' ' ')"

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
exe=$work/unpacked/$folder/Vavozazuza.exe
grep -q 'Vavozazuza infile outfile' "$work/unpacked/$folder/Vavozazuza.txt" ||
  complain "Vavozazuza.txt does not hold the manual page"
[ -z "$webPage" ] || cmp -s "$webPage" "$work/unpacked/$folder/vavozazuza.html" ||
  complain "vavozazuza.html is not the page that was built"
grep -q '^MIT License' "$work/unpacked/$folder/LICENSE.txt" ||
  complain "LICENSE.txt does not hold the license"

# The unpacked program through the end-to-end cases.
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$runner" "$exe" >"$work/unpackedFilter"
chmod +x "$work/unpackedFilter"
for input in "$cases"/*.in; do
  name=$(basename "$input" .in)
  sh "$here/run_case.sh" "$work/unpackedFilter" "$cases" "$name" >"$work/case.log" 2>&1 ||
    complain "case $name: $(cat "$work/case.log")"
done

# The example, thinned by the unpacked program and by the one in the build directory.
status=0
"$runner" "$exe" "$example" "$work/example.out" 2 0.02 || status=$?
[ "$status" -eq 0 ] || complain "unpacked Vavozazuza.exe on the example: status $status"
"$runner" "$build/src/filter/Vavozazuza.exe" "$example" "$work/example.want" 2 0.02
cmp -s "$work/example.want" "$work/example.out" ||
  complain "unpacked Vavozazuza.exe thins the example differently"
cmp -s "$example" "$work/example.out" && complain "the example came through unthinned"

[ "$fail" -eq 0 ] && echo "zip_test: ok"
exit "$fail"
