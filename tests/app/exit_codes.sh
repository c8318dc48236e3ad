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
exit $fail
