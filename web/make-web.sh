#!/usr/bin/env bash
# `make web`: the game as a web page in <build folder>/page (index.html, .js, .wasm and the
# font's .data), built with Emscripten:
#   make-web.sh <build folder> <jobs>
# The libraries come from Debian's source packages and are built once into
# <build folder>/prefix; they are built again only when a source version or the build
# script changes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
jobs=$2
libraries=(libsdl2 libsdl2-ttf libsdl2-mixer freetype libpng1.6 zlib pixman cairo sqlite3)

# Emscripten runs its JavaScript tools on the system's node, with Debian's node modules and
# without the experimental fetch that breaks its file loading.
export NODE_OPTIONS=--no-experimental-fetch
export NODE_PATH=/usr/share/nodejs

started=$(date +%s)
"$here/fetch-sources.sh" "$build/sources" "${libraries[@]}" >"$build/sources.txt.new"
{
  cat "$build/sources.txt.new"
  echo "build-deps.sh $(sha256sum "$here/build-deps.sh" | cut -d' ' -f1)"
  echo "emscripten $(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo unknown)"
} >"$build/deps.txt.new"
rm -f "$build/sources.txt.new"

if ! cmp -s "$build/deps.txt.new" "$build/prefix/deps.txt"; then
  echo "web: building the libraries (once; $build/prefix)"
  rm -rf "$build/prefix" "$build/deps-work"
  deps_started=$(date +%s)
  "$here/build-deps.sh" "$build/sources" "$build/deps-work" "$build/prefix" "$jobs"
  cp "$build/deps.txt.new" "$build/prefix/deps.txt"
  rm -rf "$build/deps-work"
  echo "web: libraries built in $(($(date +%s) - deps_started)) s"
fi
rm -f "$build/deps.txt.new"

game_started=$(date +%s)
if [ ! -e "$build/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$here" -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DSPADES_WEB_PREFIX="$build/prefix" >/dev/null
fi
cmake --build "$build/game" -j"$jobs"
rm -rf "$build/page"
mkdir -p "$build/page"
cp "$build/game/page/index."{html,js,wasm,data} "$build/page/"
echo "web: game built in $(($(date +%s) - game_started)) s; all of make web took" \
  "$(($(date +%s) - started)) s"
ls -l "$build/page" | awk 'NR > 1 {printf "web:   %-12s %9d bytes\n", $9, $5}'
