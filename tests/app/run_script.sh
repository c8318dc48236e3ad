#!/usr/bin/env bash
# scripts/run.sh (what `make run` calls) without a display: the game runs headless, for 600
# frames unless the caller gave a frame count of their own.
set -u
run=$1 bin=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
fail=0
expect_ok() {
  env -u DISPLAY -u WAYLAND_DISPLAY bash "$run" "$bin" --quiet --data-dir "$dir/data" "$@" \
    >"$dir/out" 2>"$dir/err"
  local got=$?
  if [ "$got" -ne 0 ]; then
    echo "expected exit 0 from: run.sh drovan $* (got $got)"; cat "$dir/err"; fail=1
  elif ! grep -q "running the game headless" "$dir/err"; then
    echo "run.sh should say it runs headless: $*"; cat "$dir/err"; fail=1
  fi
}
expect_ok
expect_ok --frames 120
expect_ok --frames=30
expect_ok --headless --frames 10
exit $fail
