#!/bin/sh
# Writes CHANGELOG.md in the format of a Debian changelog, which the Debian package installs as
# changelog.gz and Debian's tools read:
#   debianChangelog.sh CHANGELOG.md PACKAGE "MAINTAINER <ADDRESS>"
# Every "## [VERSION] - DATE" section becomes an entry of PACKAGE (VERSION), its "### Kind"
# headings lines "  Kind:", its "- " items "  * " items wrapped at 78 columns. Debian's tools
# want every entry later than the one before it, so entries of one day are an hour apart.
set -eu
changelog=$1
package=$2
maintainer=$3

# The trailer line of an entry: the maintainer and the time, as RFC 5322 wants it.
trailer() {
  printf ' -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$1 $2:00 UTC")"
}

LC_ALL=C awk -v package="$package" '
  function emit(text) { lines[++count] = text }
  function flush(  words, n, i, line) {
    if (item == "") return
    n = split(item, words, /[ \t]+/)
    line = "  *"
    for (i = 1; i <= n; i++) {
      if (words[i] == "") continue
      if (length(line) + 1 + length(words[i]) > 78 && line !~ /^ *\*?$/) {
        emit(line)
        line = "   "
      }
      line = line " " words[i]
    }
    emit(line)
    item = ""
  }
  function finish() {
    flush()
    if (entries == 0) return
    emit("")
    emit("@TRAILER " entries)
  }
  /^## \[/ {
    finish()
    if (entries > 0) emit("")
    version = $2; gsub(/[][]/, "", version)
    days[++entries] = $4
    emit(sprintf("%s (%s) unstable; urgency=medium", package, version))
    next
  }
  entries == 0 { next }
  /^### / { flush(); sub(/^### /, ""); emit(""); emit("  " $0 ":"); next }
  /^- / { flush(); item = substr($0, 3); next }
  /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
  /^$/ { flush(); next }
  END {
    finish()
    for (i = 1; i <= count; i++) {
      if (lines[i] !~ /^@TRAILER /) { print lines[i]; continue }
      k = substr(lines[i], 10) + 0
      hour = 0
      for (j = k + 1; j <= entries; j++)
        if (days[j] == days[k]) hour++
      printf "@TRAILER %s %02d\n", days[k], hour
    }
  }
' "$changelog" | while IFS= read -r line; do
  case $line in
  "@TRAILER "*)
    set -- ${line#@TRAILER }
    trailer "$1" "$2"
    ;;
  *) printf '%s\n' "$line" ;;
  esac
done
