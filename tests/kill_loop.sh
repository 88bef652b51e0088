#!/usr/bin/env bash
# Kills the table at random moments of its matches, 30 times, on one data folder, and checks
# after every kill that the store is whole (integrity_check), that no lifetime counter went
# back, and at the end that the hand history passes history-check (a torn last line is a
# warning there, never a violation).
#   kill_loop.sh SIM HISTORY_CHECK STORE_CHECK WORKDIR
set -u
sim=$1
check=$2
storecheck=$3
work=$4
kills=${KILLS:-30}
rm -rf "$work"
mkdir -p "$work/data"
counters="App Session|Game Count|Win Count|Bid Count|Nil Count|Bid Win Count|Player Score|Goal Count|Star Count|Win Bid"
: >"$work/before"
failed=0
RANDOM=${KILL_SEED:-11}

for i in $(seq 1 "$kills"); do
  "$sim" --matches 100000 --seed "$i" --data-dir "$work/data" >/dev/null 2>"$work/sim.err" &
  pid=$!
  # Anywhere from the store's opening to the middle of a trick: 0.05 to 0.9 s in.
  sleep "0.$(printf '%02d' $((RANDOM % 86 + 5)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ ! -e "$work/data/spades.db" ]; then
    continue  # killed before the store was made
  fi
  if ! "$storecheck" "$work/data/spades.db" >"$work/after" 2>"$work/check.err"; then
    echo "FAIL: after kill $i the store is not whole:"
    cat "$work/after" "$work/check.err"
    failed=1
    break
  fi
  while IFS='=' read -r key value; do
    case "$key" in integrity:*) continue ;; esac
    if ! printf '%s' "$key" | grep -Eqx "$counters"; then
      continue
    fi
    old=$(grep -E "^$key=" "$work/before" | cut -d= -f2)
    if [ -n "$old" ] && [ "$value" -lt "$old" ]; then
      echo "FAIL: after kill $i \"$key\" went back from $old to $value"
      failed=1
    fi
  done < <(grep -v '^integrity:' "$work/after")
  # A counter that vanished went back too.
  while IFS='=' read -r key value; do
    if ! grep -q -E "^$key=" "$work/after"; then
      echo "FAIL: after kill $i \"$key\" (was $value) is gone"
      failed=1
    fi
  done < <(grep -E "^($counters)=" "$work/before")
  cp "$work/after" "$work/before"
done

sessions=$(grep -E '^App Session=' "$work/before" | cut -d= -f2)
games=$(grep -E '^Game Count=' "$work/before" | cut -d= -f2)
echo "after $kills kills: App Session=${sessions:-0} Game Count=${games:-0}"
if [ "${sessions:-0}" -lt 10 ]; then
  echo "FAIL: the table started fewer than 10 times; the kills were too early to test much"
  failed=1
fi
for history in "$work/data/hand-history.1.jsonl" "$work/data/hand-history.jsonl"; do
  [ -e "$history" ] || continue
  "$check" "$history" >"$work/history.out" 2>"$work/history.err"
  result=$?
  if [ "$result" != 0 ]; then
    echo "FAIL: history-check $history exited $result:"
    head -c 2000 "$work/history.err"
    failed=1
  fi
done
exit $failed
