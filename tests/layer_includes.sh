#!/usr/bin/env bash
# Fails when a folder includes a header of a layer above it. The layers, lowest first: the
# engine; storage; the game (match, bidding, bots, progression, presentation, services);
# the scenes; the front ends and tools (desktop, web, tools). Tests, benchmarks and fuzz
# targets sit on top and may include anything.
# Usage: layer_includes.sh SOURCE_DIR
set -u
root=${1:?usage: layer_includes.sh SOURCE_DIR}
cd "$root" || exit 2

game="match bidding bots progression presentation services"
top="desktop web tools tests bench fuzz"
# folder: the folders it must not include from
rules=(
  "engine: storage $game scenes $top"
  "storage: $game scenes $top"
  "match: scenes $top"
  "bidding: scenes $top"
  "bots: scenes $top"
  "progression: scenes $top"
  "presentation: scenes $top"
  "services: scenes $top"
  "scenes: $top"
  "desktop: tools tests bench fuzz"
  "web: tools tests bench fuzz"
  "tools: desktop web tests bench fuzz"
)

status=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  banned=$(echo ${rule#*:} | tr ' ' '|')
  [ -d "$folder" ] || continue
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($banned)/" "$folder" \
            --include='*.h' --include='*.cpp' --include='*.cc' --include='*.hpp')
  if [ -n "$found" ]; then
    echo "$folder/ includes from a layer above it:"
    echo "$found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layer includes: every include points down"
exit $status
