#!/usr/bin/env bash
# The game's exit codes: 2 for bad arguments, 1 for a runtime failure, 0 otherwise.
set -u
bin=$1
dir=$2
mkdir -p "$dir"
fail=0
expect() {
  local want=$1; shift
  "$bin" "$@" >"$dir/out" 2>"$dir/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "expected exit $want from: drovan $* (got $got)"; cat "$dir/err"; fail=1
  elif [ "$want" -eq 2 ] && [ "$(wc -l <"$dir/err")" -ne 1 ]; then
    echo "bad arguments should give a one-line message: drovan $*"; cat "$dir/err"; fail=1
  fi
}
expect 2 --no-such-option
expect 2 --headless --frames zero
expect 2 --headless --frames 0
expect 2 --at-frame 5
expect 2 --replay "$dir/does-not-exist.txt"
printf '1 touch wiggle 0 1 1\n' >"$dir/bad.txt"
expect 1 --headless --replay "$dir/bad.txt" --data-dir "$dir/data" --quiet
expect 1 --headless --scene NoSuchScene --data-dir "$dir/data" --quiet
expect 0 --headless --frames 5 --data-dir "$dir/data" --quiet
# An input script is read as a file of its size: no device, no pipe, each with a clear line.
expect 1 --headless --replay /dev/zero --data-dir "$dir/data" --quiet
grep -q "not a regular file" "$dir/err" || { echo "no reason for /dev/zero"; cat "$dir/err"; fail=1; }
rm -f "$dir/fifo" && mkfifo "$dir/fifo"
expect 1 --headless --replay "$dir/fifo" --data-dir "$dir/data" --quiet
# A recording or a journal that cannot be written is a failure, said as such.
expect 1 --headless --frames 5 --record /dev/full --data-dir "$dir/data" --quiet
grep -q "could not write the recording" "$dir/err" || { echo "no word on the recording"; fail=1; }
expect 1 --headless --frames 5 --autoplay --autoplay-journal /dev/full --data-dir "$dir/data" --quiet
grep -q "could not write the journal" "$dir/err" || { echo "no word on the journal"; fail=1; }
exit $fail
