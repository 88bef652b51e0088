#!/usr/bin/env bash
# spades-sim's command line: bad numbers and paths are refused with exit 2, a record that
# cannot be opened or written stops the run at once with exit 5.
#   cli_test.sh SIM CHECK WORKDIR
set -u
sim=$1
check=$2
work=$3
mkdir -p "$work"
failed=0

expect() {
  local want=$1
  shift
  "$sim" "$@" >/dev/null 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: spades-sim $* exited $got, expected $want: $(head -c 300 "$work/err")"
    failed=1
  fi
}

expect 2 --seed 99999999999999999999
expect 2 --seed " 5"
expect 2 --seed 5x
expect 2 --matches +2
expect 2 --matches -1
expect 2 --matches ""
expect 2 --record ""
expect 5 --matches 1 --record /dev/full
expect 5 --matches 1 --record "$work/no-such-folder/h.jsonl"
expect 0 --matches 1 --seed 3 --record "$work/ok.jsonl"

# A disk that fills during the run: the file may grow to 8 KiB, far less than 200 matches
# need. The run stops at the failed line (not after every match) and leaves whole lines.
start=$(date +%s)
(ulimit -f 8 && exec "$sim" --matches 200 --seed 3 --record "$work/full.jsonl") >/dev/null 2>"$work/err"
got=$?
took=$(($(date +%s) - start))
if [ "$got" != 5 ]; then
  echo "FAIL: a record that fills up exited $got, expected 5: $(head -c 300 "$work/err")"
  failed=1
fi
if [ "$took" -gt 20 ]; then
  echo "FAIL: a record that fills up took ${took}s; the run did not stop at once"
  failed=1
fi
if [ -s "$work/full.jsonl" ] && [ "$(tail -c 1 "$work/full.jsonl" | od -An -c | tr -d ' ')" != '\n' ]; then
  echo "FAIL: the filled record ends in a torn line"
  failed=1
fi
"$check" "$work/full.jsonl" >/dev/null 2>"$work/err"
got=$?
# Whole lines only, though the last match stops in the middle: no violation of the rules
# (exit 1) may come from a torn line.
if [ "$got" = 1 ]; then
  echo "FAIL: history-check found violations in the filled record: $(head -c 300 "$work/err")"
  failed=1
fi
exit $failed
