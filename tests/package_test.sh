#!/bin/sh
# Builds the Debian package from a build directory and checks it from the outside, with lintian
# among others:
#   package_test.sh BUILD_DIR EXAMPLE VERSION WITH_REPORT [CPACK [WEB_PAGE]]
# BUILD_DIR is a configured and built tree, EXAMPLE a geometry file to thin, VERSION the
# project version, WITH_REPORT 1 when the report program is built (0 otherwise), WEB_PAGE the
# browser page the build installs (empty or absent when it installs none).
set -eu
build=$1
example=$2
version=$3
withReport=$4
cpack=${5:-cpack}
webPage=${6:-}

fail=0
complain() {
  echo "FAIL: $*" >&2
  fail=1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpack reads the configuration of the build directory; the package and its staging tree
# go to the temporary directory, so a package the user built is left alone.
if ! (cd "$build" && "$cpack" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack -G DEB failed" >&2
  exit 1
fi
set -- "$work"/out/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  ls -l "$work/out" >&2
  echo "FAIL: expected exactly one .deb, found: $*" >&2
  exit 1
fi
deb=$1
arch=$(dpkg --print-architecture)
case "$(basename "$deb")" in
"vavozazuza_${version}_${arch}.deb") ;;
*) complain "package file named $(basename "$deb"), not vavozazuza_${version}_${arch}.deb" ;;
esac

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expectField() {
  value=$(field "$1")
  [ "$value" = "$2" ] || complain "$1 is '$value', not '$2'"
}
expectField Package vavozazuza
expectField Version "$version"
expectField Maintainer "Vavozazuza developers <vavozazuza@example.org>"
expectField Architecture "$arch"
expectField Section science
depends=$(field Depends)
[ -n "$depends" ] || complain "Depends is empty"
# The dependencies are read off the binaries, which need the C library at least.
case "$depends" in
*libc6*) ;;
*) complain "Depends ($depends) does not name libc6" ;;
esac
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 2 ] ||
  complain "Description has no long description: $description"

# Debian's own checks: no error and no warning.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  complain "lintian: $(grep -v 'running with root privileges' "$work/lintian.log")"

# Contents: the programs, their compressed manual pages, the copyright and the changelog, and
# nothing else.
dpkg-deb -x "$deb" "$work/root"
root=$work/root
programs=Vavozazuza
[ "$withReport" = 1 ] && programs="$programs Vavozazuza-report"
expected=""
for program in $programs; do
  [ -x "$root/usr/bin/$program" ] || complain "usr/bin/$program is missing or not executable"
  page=$root/usr/share/man/man1/$program.1.gz
  if [ ! -f "$page" ]; then
    complain "usr/share/man/man1/$program.1.gz is missing"
    continue
  fi
  expected="$expected ./usr/bin/$program ./usr/share/man/man1/$program.1.gz"
  gzip -dc "$page" >"$work/page"
  # The page carries the project version and no unconfigured placeholder.
  grep -q "^\.TH .*\"Vavozazuza $version\"" "$work/page" ||
    complain "$program.1 does not carry version $version in its .TH line"
  ! grep -q '@[A-Z_]*@' "$work/page" || complain "$program.1 has an unconfigured @VARIABLE@"
done
doc=$root/usr/share/doc/vavozazuza
expected="$expected ./usr/share/doc/vavozazuza/copyright ./usr/share/doc/vavozazuza/changelog.gz"
[ "$(sed -n 1p "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  complain "copyright is not in Debian's machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || complain "copyright names no Expat (MIT) license"
[ "$(gzip -dc "$doc/changelog.gz" | sed -n 1p)" = "vavozazuza ($version) unstable; urgency=medium" ] ||
  complain "changelog.gz does not begin with version $version"
if [ -n "$webPage" ]; then
  expected="$expected ./usr/share/vavozazuza/vavozazuza.html"
  cmp -s "$webPage" "$root/usr/share/vavozazuza/vavozazuza.html" ||
    complain "usr/share/vavozazuza/vavozazuza.html is not the page that was built"
fi
if [ "$withReport" != 1 ] && [ -e "$root/usr/bin/Vavozazuza-report" ]; then
  complain "usr/bin/Vavozazuza-report is packaged although the report is not built"
fi
actual=$(cd "$root" && find . ! -type d | sort)
# shellcheck disable=SC2086 # one path per word
wanted=$(printf '%s\n' $expected | sort)
[ "$actual" = "$wanted" ] || complain "package files differ from the expected ones:
$(printf '%s\n' "$actual")
expected:
$(printf '%s\n' "$wanted")"

# The unpacked program thins the example.
status=0
"$root/usr/bin/Vavozazuza" "$example" "$work/thinned.txt" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || complain "Vavozazuza exited with $status: $(cat "$work/stderr")"
[ -s "$work/thinned.txt" ] || complain "Vavozazuza wrote an empty file"
! cmp -s "$example" "$work/thinned.txt" || complain "Vavozazuza left the example unchanged"
if [ "$withReport" = 1 ]; then
  status=0
  "$root/usr/bin/Vavozazuza-report" "$example" "$work/report.html" >"$work/table.txt" \
    2>"$work/stderr" || status=$?
  [ "$status" -eq 0 ] || complain "Vavozazuza-report exited with $status: $(cat "$work/stderr")"
  [ -s "$work/report.html" ] || complain "Vavozazuza-report wrote no page"
  [ -s "$work/table.txt" ] || complain "Vavozazuza-report wrote no table"
fi

# The tree that cmake --install makes: man finds the compressed page there.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
MANPATH=$work/prefix/share/man MANWIDTH=80 man Vavozazuza 2>/dev/null | grep -q 'Vavozazuza infile outfile' ||
  complain "man does not show Vavozazuza from the cmake --install tree"

if [ "$fail" -eq 0 ]; then
  echo "$(basename "$deb"): fields, files, lintian and programs as expected"
  dpkg-deb -f "$deb"
fi
exit "$fail"
