#!/usr/bin/env bash
# Downloads the Debian source packages of the libraries the web page is built from, into
# $1 (a folder of the build tree), and prints "<package> <upstream version> <sha256 of the
# upstream tarball>" for each; "<package>.tarball" there names the tarball to build.
#
# The source indices come from the machine's own apt sources: each "deb" entry is copied as
# "deb-src" into a private apt configuration under the build tree, with its own lists and
# cache, so the system's sources and package lists are left exactly as they were.
set -euo pipefail

out=$1
shift
packages=("$@")
mkdir -p "$out"
out=$(cd "$out" && pwd)
apt_dir="$out/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# deb822 files: every "Types:" line gains deb-src; one-line files: each deb line is repeated
# as deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f").src.list"
done

apt_opts=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" update -qq >&2

cd "$out"
for p in "${packages[@]}"; do
  # Newest first; a version the archive lists but no longer serves (an update replaced by a
  # newer one) falls back to the next.
  versions=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null |
    awk '/^Version:/ {print $2}' | sort -rV | uniq)
  got=
  for version in $versions; do
    # Only the upstream tarball is built from; a missing Debian diff is no loss.
    upstream=${version#*:}
    upstream=${upstream%-*}
    apt-get "${apt_opts[@]}" source --download-only -qq "$p=$version" >&2 2>"$apt_dir/last.err" || true
    tarball=$(ls "${p}_${upstream}".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1 || true)
    if [ -n "$tarball" ]; then
      got=$version
      break
    fi
  done
  if [ -z "$got" ]; then
    echo "fetch-sources: could not download the source package \"$p\"" >&2
    cat "$apt_dir/last.err" >&2 2>/dev/null || true
    exit 1
  fi
  # What gets built is named by the tarball's contents, so the same sources give the same
  # line whichever Debian revision brought them.
  echo "$tarball" >"$p.tarball"
  echo "$p $upstream $(sha256sum "$tarball" | cut -d' ' -f1)"
done
