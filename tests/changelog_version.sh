#!/bin/sh
# The changelog's newest section must be the version that project() sets, dated, and no older
# than the section before it:
#   changelog_version.sh CHANGELOG.md VERSION
set -eu
changelog=$1
version=$2
headings=$(grep '^## \[' "$changelog") || {
  echo "FAIL: $changelog has no \"## [VERSION] - DATE\" section"
  exit 1
}
newest=$(printf '%s\n' "$headings" | sed -n 1p)
previous=$(printf '%s\n' "$headings" | sed -n 2p)
case "$newest" in
"## [$version] - "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]) ;;
*)
  echo "FAIL: the newest section of $changelog is \"$newest\", not \"## [$version] - YYYY-MM-DD\""
  exit 1
  ;;
esac
newestDay=${newest##* }
date -d "$newestDay" >/dev/null 2>&1 || {
  echo "FAIL: $newestDay is not a date"
  exit 1
}
if [ -n "$previous" ] && [ "$(printf '%s\n' "${previous##* }" "$newestDay" | sort | tail -n 1)" != "$newestDay" ]; then
  echo "FAIL: the newest section ($newestDay) is older than \"$previous\""
  exit 1
fi
echo "changelog_version: $newest"
