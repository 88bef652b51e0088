#!/usr/bin/env bash
# The Debian package, built from this build folder and looked at as a distribution would:
# the game and its tools in /usr/games with a gzipped man page each, the copyright file
# and changelog, nothing in /usr/bin, and lintian (where installed) with nothing to say.
#   package_check.sh BUILD WORK PROGRAM...    (installed paths: games/spade-table ...)
set -u
build=$1
work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! (cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/spade-table_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
[ $# -gt 0 ] || fail "no programs named"
for installed in "$@"; do
  program=$(basename "$installed")
  grep -qx "/usr/games/$program" "$work/contents" || fail "no /usr/games/$program"
  grep -qx "/usr/share/man/man6/$program.6.gz" "$work/contents" || fail "no man page for $program"
done
for file in /usr/share/doc/spade-table/copyright /usr/share/doc/spade-table/changelog.gz; do
  grep -qx "$file" "$work/contents" || fail "no $file"
done
grep -q '^/usr/bin/' "$work/contents" && fail "a command in /usr/bin: $(grep '^/usr/bin/.' "$work/contents")"
grep -q '^/usr/bin/spades$\|/man6/spades\.6' "$work/contents" && fail "the old command name"

if command -v lintian >/dev/null 2>&1; then
  lintian -i -I -E --pedantic "$deb" >"$work/lintian.txt" 2>&1
  if grep -qE '^[EWIPXO]: ' "$work/lintian.txt"; then
    fail "lintian:"
    cat "$work/lintian.txt"
  fi
else
  echo "lintian is not installed (make deps installs it); the package is not linted"
fi
[ "$failed" = 0 ] && echo "package ok: $(stat -c %s "$deb") bytes"
exit $failed
