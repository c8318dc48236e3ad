#!/usr/bin/env bash
# Runs every benchmark executable in the build folder.
set -euo pipefail
dir=$1
found=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ $found -eq 1 ] || echo "bench: no benchmarks built"
