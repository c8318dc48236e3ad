#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a short while and fails if any of them
# crashes. Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]   (default 20, or $FUZZ_SECONDS)
# Target fuzz/NAME starts from the committed seeds in fuzz/corpus/NAME-without-fuzz_/ and uses
# fuzz/NAME-without-fuzz_.dict when present; new inputs go to BUILD_DIR/fuzz/corpus/, and a
# crashing input is kept as BUILD_DIR/fuzz/NAME-crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]}
seconds=${2:-${FUZZ_SECONDS:-20}}

found=0
for target in "$dir"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  short=${name#fuzz_}
  work="$dir/fuzz/corpus/$short"
  mkdir -p "$work"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$dir/fuzz/$name-")
  [ -f "$root/fuzz/$short.dict" ] && args+=(-dict="$root/fuzz/$short.dict")
  corpora=("$work")
  [ -d "$root/fuzz/corpus/$short" ] && corpora+=("$root/fuzz/corpus/$short")
  echo "== $name (${seconds}s)"
  if ! "$target" "${args[@]}" "${corpora[@]}" 2>"$dir/fuzz/$name.log"; then
    tail -n 40 "$dir/fuzz/$name.log" >&2
    echo "fuzz: $name failed; the input that broke it is in $dir/fuzz/ (log: $dir/fuzz/$name.log)" >&2
    exit 1
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$dir/fuzz/$name.log" || true
done
if [ $found -eq 0 ]; then
  echo "fuzz: no fuzz targets in $dir/fuzz (build with: cmake --preset asan && cmake --build --preset asan)" >&2
  exit 1
fi
echo "fuzz: every target ran clean"
