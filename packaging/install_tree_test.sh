#!/usr/bin/env bash
# `make install` and `make uninstall` (install-tree.sh) on a staged DESTDIR and on a plain
# prefix: uninstall removes exactly what the install wrote and the folders it made, keeps
# what was there before and anything added since, and never touches a file that an
# installed package owns (a stand-in dpkg-query says which).
#   install_tree_test.sh SCRIPT BUILD WORK
set -u
script=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work/bin" "$work/build"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
# A copy of the build's install rules with a record of its own, so the real build
# folder's record is left alone; the install reads the build folder itself.
record="$build/installed-files.txt"
[ -f "$record" ] && mv "$record" "$work/saved-record"
restore() { [ -f "$work/saved-record" ] && mv "$work/saved-record" "$record"; }
trap restore EXIT

# A staged install, DESTDIR first: a folder that was there stays, with its own file.
dest="$work/dest"
mkdir -p "$dest/opt/st/share/applications"
echo theirs >"$dest/opt/st/share/applications/other.desktop"
DESTDIR="$dest" "$script" install "$build" /opt/st >"$work/install.log" 2>&1 ||
  fail "install with DESTDIR: $(tail -n 5 "$work/install.log")"
[ -x "$dest/opt/st/games/spade-table" ] || fail "no game in DESTDIR/opt/st/games"
[ -e /opt/st ] && fail "the install wrote outside DESTDIR"
grep -q "^file $dest/opt/st/games/spade-table$" "$record" ||
  fail "the record does not name the staged file with its DESTDIR"
echo mine >"$dest/opt/st/games/notes.txt"  # put there since, by someone else
DESTDIR="$dest" "$script" uninstall "$build" >"$work/uninstall.log" 2>&1 ||
  fail "uninstall with DESTDIR: $(tail -n 5 "$work/uninstall.log")"
left=$(cd "$dest" && find . -mindepth 1 | sort | tr '\n' ' ')
want="./opt ./opt/st ./opt/st/games ./opt/st/games/notes.txt ./opt/st/share ./opt/st/share/applications ./opt/st/share/applications/other.desktop "
[ "$left" = "$want" ] || fail "after uninstall DESTDIR holds: $left (expected: $want)"
[ -f "$record" ] && fail "the record outlived the uninstall"

# A plain prefix: a file the (stand-in) package manager owns is not overwritten, and one
# that a package took over after the install is not removed.
cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
[ -f "$work/owned" ] && grep -qxF "\$2" "$work/owned"
STUB
chmod +x "$work/bin/dpkg-query"
prefix="$work/prefix"
mkdir -p "$prefix/games"
echo packaged >"$prefix/games/spade-table"
echo "$prefix/games/spade-table" >"$work/owned"
PATH="$work/bin:$PATH" "$script" install "$build" "$prefix" >"$work/install2.log" 2>&1 &&
  fail "the install overwrote a file of an installed package"
[ "$(cat "$prefix/games/spade-table")" = packaged ] || fail "the packaged file was changed"
[ -e "$prefix/share" ] && fail "a refused install still made folders"
rm -f "$prefix/games/spade-table" "$work/owned"
PATH="$work/bin:$PATH" "$script" install "$build" "$prefix" >"$work/install3.log" 2>&1 ||
  fail "install into a prefix: $(tail -n 5 "$work/install3.log")"
echo "$prefix/share/man/man6/spade-table.6.gz" >"$work/owned"
PATH="$work/bin:$PATH" "$script" uninstall "$build" >"$work/uninstall2.log" 2>&1 ||
  fail "uninstall from a prefix: $(tail -n 5 "$work/uninstall2.log")"
left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./share/man/man6/spade-table.6.gz " ] ||
  fail "after uninstall the prefix holds: $left (expected only the packaged man page)"
[ -d "$prefix/games" ] || fail "uninstall removed the games folder that was there before"
[ "$failed" = 0 ] && echo "install and uninstall ok"
exit $failed
