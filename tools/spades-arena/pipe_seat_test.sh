#!/usr/bin/env bash
# Seats played by another program. spades-seat's expert across the pipe plays exactly as
# the in-process expert; every way a program can fail stops the run with exit 6 and one
# line naming the seat, the match, the round and the request; a program's standard error
# comes out prefixed with its seat; a program that will not finish is ended.
#   pipe_seat_test.sh ARENA SEAT WORKDIR
set -u
arena=$1
seat=$2
work=$3
mkdir -p "$work"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
small=(--matches 4 --seed 7 --threads 2 --play-samples 6 --bid-samples 10)
# The summary less its timings, which differ run to run.
figures() {
  sed -e 's/"cpuSeconds".*//' -e 's/"policies":\[[^]]*\]//' "$1"
}

# The same results through the pipe as in-process, in both modes and both seat kinds, with
# no house rule and under every one (the requests carry them; a Blind Nil comes back as one).
everyRule=bags,blind-nil,spades-any-time,min-bid-4,ten-for-200,nil-100
for run in "team" "solo" "team --rules $everyRule" "solo --rules bags,blind-nil,spades-any-time"; do
  # shellcheck disable=SC2086
  set -- $run
  mode=$1
  shift
  "$arena" "${small[@]}" "$@" --mode "$mode" --seats expert,rule-competative,expert,random \
    --record "$work/in.jsonl" >"$work/in.json" 2>"$work/err" || fail "in-process run: $(cat "$work/err")"
  piped="pipe:$seat --policy expert --seed 7 --play-samples 6 --bid-samples 10"
  "$arena" "${small[@]}" "$@" --mode "$mode" --seats "$piped,rule-competative,$piped,random" \
    --record "$work/pipe.jsonl" >"$work/pipe.json" 2>"$work/err" || fail "pipe run: $(cat "$work/err")"
  if [ "$(figures "$work/in.json")" != "$(figures "$work/pipe.json")" ]; then
    fail "$run: the pipe's expert played otherwise:"$'\n'"$(cat "$work/in.json")"$'\n'"$(cat "$work/pipe.json")"
  fi
  if ! diff <(grep -v '"event":"match"' "$work/in.jsonl") \
            <(grep -v '"event":"match"' "$work/pipe.jsonl") >/dev/null; then
    fail "$run: the recorded matches differ"
  fi
done
# The other policies answer legally across the pipe (the arena checks every reply).
for policy in rule-competative rule-relax random; do
  "$arena" "${small[@]}" --seats "expert,pipe:$seat --policy $policy,random,pipe:$seat --policy $policy" \
    >/dev/null 2>"$work/err" || fail "$policy across the pipe: $(cat "$work/err")"
done

# expect_failure WHAT PATTERN ARENA-ARGS...: exit 6 and a line matching PATTERN.
expect_failure() {
  local what=$1 pattern=$2
  shift 2
  "$arena" --matches 2 --seed 3 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != 6 ]; then
    fail "$what: exit $got, expected 6: $(head -c 400 "$work/err")"
  elif ! grep -Eq "$pattern" "$work/err"; then
    fail "$what: no line matching /$pattern/ in: $(head -c 600 "$work/err")"
  elif [ -s "$work/out" ]; then
    fail "$what: a summary was printed for a stopped run"
  fi
}
named='^spade-table-arena: seat 1 \(pipe:.*\), match 1, round 1: '
expect_failure "not JSON" "${named}bad reply \"hello\": not JSON.*; asked: \{\"v\":1,\"ask\":\"bid\",\"seat\":1" \
  --seats 'expert,pipe:while read -r l; do echo hello; done,expert,rule-competative'
expect_failure "an illegal bid" "${named}bad reply .*the bid 14 is not one of the legal bids" \
  --seats 'expert,pipe:while read -r l; do echo "{\"bid\":14}"; done,expert,rule-competative'
expect_failure "a card not held" "seat 2 .*round 1: bad reply .*the card \"S01\" is not one of the legal" \
  --seats "expert,rule-competative,pipe:while read -r l; do case \$l in *'\"bid\"'*) echo '{\"bid\":3}';; *) echo '{\"card\":\"S01\"}';; esac; done,rule-competative" \
  --play-samples 4 --bid-samples 4
expect_failure "two lines for one" "${named}the program wrote a line it was not asked for" \
  --seats 'expert,pipe:while read -r l; do printf "{\"bid\":1}\n{\"bid\":1}\n"; done,expert,rule-competative' \
  --play-samples 4 --bid-samples 4
expect_failure "an exit" "${named}the program exited with status 3" \
  --seats 'expert,pipe:read -r l; exit 3,expert,rule-competative'
expect_failure "a time-out" "${named}no reply within 0.2" --pipe-timeout 0.2 \
  --seats 'expert,pipe:while read -r l; do :; done,expert,rule-competative'
expect_failure "a command that does not start" "${named}the program exited with status 127" \
  --seats 'expert,pipe:/nonexistent/seat-program,expert,rule-competative'
expect_failure "a seat started wrongly" "${named}the program exited with status 2" \
  --seats "expert,pipe:$seat --policy expert --seed x,expert,rule-competative"

# Standard error comes through with the seat's prefix, every line whole.
"$arena" --matches 1 --seed 3 --play-samples 4 --bid-samples 4 \
  --seats "expert,pipe:echo starting >&2; exec $seat --policy random,expert,rule-competative" \
  >/dev/null 2>"$work/err" || fail "prefixed stderr run: $(cat "$work/err")"
grep -qx 'seat 1: starting' "$work/err" || fail "no 'seat 1: starting' in: $(head -c 300 "$work/err")"

# A program that ignores the end of its input is ended about 2 s after the run.
start=$(date +%s%N)
"$arena" --matches 1 --seed 3 --play-samples 4 --bid-samples 4 \
  --seats "expert,pipe:trap '' TERM HUP; $seat --policy random; while :; do sleep 1; done,expert,rule-competative" \
  >/dev/null 2>"$work/err" || fail "lingering program run: $(cat "$work/err")"
spent=$((($(date +%s%N) - start) / 1000000))
if [ "$spent" -gt 8000 ]; then
  fail "the lingering program held the arena for $spent ms"
fi

exit $failed
