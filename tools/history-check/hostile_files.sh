#!/usr/bin/env bash
# history-check on what may stand in a history's place: a FIFO nobody writes (it must not
# wait), /dev/zero (not read at all), and a huge file of one endless line (read up to
# --max-mb, saying what was cut).
#   hostile_files.sh HISTORY_CHECK WORK_DIR
set -u
check=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failed=0
expect() {  # expect NAME EXIT PATTERN -- command...
  local name=$1 want=$2 pattern=$3
  shift 4
  local err
  err=$(timeout 20 "$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" != "$want" ] || ! grep -q -- "$pattern" <<<"$err"; then
    echo "FAIL $name: exit $got (want $want), stderr: $err"
    failed=1
  else
    echo "ok   $name: $err"
  fi
}
mkfifo "$work/fifo.jsonl"
expect fifo 2 "is not a regular file" -- "$check" "$work/fifo.jsonl"
expect dev-zero 2 "is not a regular file" -- "$check" /dev/zero
ln -s /dev/zero "$work/zero.jsonl"
expect link-to-dev-zero 2 "is not a regular file" -- "$check" "$work/zero.jsonl"
# A sparse file: 4 GB of zero bytes that take no room on disk.
truncate -s 4G "$work/huge.jsonl"
expect huge-file 2 "read only the first 8 MB" -- "$check" --max-mb 8 "$work/huge.jsonl"
rm -rf "$work"
exit $failed
