#!/usr/bin/env bash
# Builds spades-seat as it was at a commit, outside the build folder and the install, so an
# arena can play an earlier expert against today's:
#   tools/spades-seat/seat_at_commit.sh f3ede9d /tmp/expert-v1
#   build/tools/spades-arena/spades-arena --matches 2000 --seed 1 --a expert \
#     --b "pipe:/tmp/expert-v1/build/tools/spades-seat/spades-seat --policy expert" --threads 6
# (f3ede9d is the last commit with the expert before its mends and with spades-seat.)
set -eu
commit=$1
dir=$2
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
mkdir -p "$dir/src"
git -C "$repo" archive "$commit" | tar -x -C "$dir/src"
cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$dir/build" -j"${JOBS:-4}" --target spades-seat >/dev/null
echo "$dir/build/tools/spades-seat/spades-seat"
