#!/usr/bin/env bash
# `make web`: the game as a web page in <build folder>/page (index.html, .js, .wasm, the
# font's .data, the web app manifest, icons, favicon and service worker, each with its
# Brotli and gzip copy), built with Emscripten:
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
if "$here/fetch-sources.sh" "$build/sources" "${libraries[@]}" >"$build/sources.txt.new"; then
  {
    cat "$build/sources.txt.new"
    echo "build-deps.sh $(sha256sum "$here/build-deps.sh" | cut -d' ' -f1)"
    echo "emscripten $(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo unknown)"
  } >"$build/deps.txt.new"
elif [ -f "$build/prefix/deps.txt" ]; then
  echo "web: could not ask apt for the library sources; keeping the libraries built before"
  cp "$build/prefix/deps.txt" "$build/deps.txt.new"
else
  echo "web: could not fetch the library sources" >&2
  exit 1
fi
rm -f "$build/sources.txt.new"

# Another clone on this machine may have built the same libraries already: a copy of each
# finished prefix is kept per user, under the hash of what it was built from.
cache_root=${SPADES_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/spade-table/web-libraries}
cached="$cache_root/$(sha256sum "$build/deps.txt.new" | cut -c1-16)"
if ! cmp -s "$build/deps.txt.new" "$build/prefix/deps.txt"; then
  rm -rf "$build/prefix" "$build/deps-work"
  if cmp -s "$build/deps.txt.new" "$cached/deps.txt"; then
    echo "web: the libraries of these sources were built before; copying $cached"
    cp -a "$cached" "$build/prefix"
  else
    echo "web: building the libraries (once; $build/prefix)"
    deps_started=$(date +%s)
    "$here/build-deps.sh" "$build/sources" "$build/deps-work" "$build/prefix" "$jobs"
    cp "$build/deps.txt.new" "$build/prefix/deps.txt"
    rm -rf "$build/deps-work"
    echo "web: libraries built in $(($(date +%s) - deps_started)) s"
    if mkdir -p "$cache_root" 2>/dev/null; then
      rm -rf "$cached.partial"
      cp -a "$build/prefix" "$cached.partial" && rm -rf "$cached" && mv "$cached.partial" "$cached" ||
        echo "web: could not keep a copy of the libraries in $cache_root (no matter)"
    fi
  fi
fi
rm -f "$build/deps.txt.new"

game_started=$(date +%s)
if [ ! -e "$build/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$here" -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DSPADES_WEB_PREFIX="$build/prefix" >/dev/null
fi
cmake --build "$build/game" -j"$jobs"
# The page as served: manifest, icons, service worker, compressed copies (finish-page.mjs).
# The game's code may weigh this much, Brotli-compressed as it travels; past it the build
# fails, so growth is a decision and not an accident.
wasm_budget=${SPADES_WASM_BUDGET:-1450000}
node "$here/finish-page.mjs" "$build/game" "$build/page" "$wasm_budget"
echo "web: game built in $(($(date +%s) - game_started)) s; all of make web took" \
  "$(($(date +%s) - started)) s"
