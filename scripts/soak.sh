#!/usr/bin/env bash
# Long self-playing runs over many seeds: a table of what each run did, its memory at start and
# end and its speed, and any crash with the seed that repeats it.
#   scripts/soak.sh BIN [SEEDS] [FRAMES]
set -u
bin=$1 seeds=${2:-8} frames=${3:-200000}
dir=$(mktemp -d)
crashes=0
printf '%-5s %-9s %-7s %-6s %-6s %-9s %-5s %-7s %-17s %s\n' seed frames scenes won lost loot stars errors "memory MiB" "frames/s"
for seed in $(seq 1 "$seeds"); do
  start=$(date +%s.%N)
  "$bin" --headless --quiet --autoplay --frames "$frames" --seed "$seed" --data-dir "$dir/$seed" \
    --autoplay-journal "$dir/$seed.journal" >/dev/null 2>"$dir/$seed.err"
  rc=$?
  end=$(date +%s.%N)
  j="$dir/$seed.journal"
  if [ $rc -ne 0 ]; then
    crashes=$((crashes + 1))
    echo "seed $seed: exit $rc (repeat with: $bin --headless --autoplay --frames $frames --seed $seed)"
    tail -5 "$dir/$seed.err"
    continue
  fi
  get() { grep -m1 "autoplay summary: $1" "$j" | sed "s/autoplay summary: $1//"; }
  ran=$(get "frames " | tr -d ' ')
  scenes=$(get "scenes visited " | cut -d: -f1 | tr -d ' ')
  won=$(get "chases won " | cut -d, -f1 | tr -d ' ')
  lost=$(get "chases won " | sed 's/.*lost //' | tr -d ' ')
  loot=$(get "loot " | cut -d, -f1 | tr -d ' ')
  stars=$(get "loot " | sed 's/.*notoriety //' | tr -d ' ')
  errors=$(get "errors logged " | tr -d ' ')
  mem=$(get "memory " | sed 's/ MiB at start, /->/; s/ MiB at the end//' | tr -d ' ')
  fps=$(awk -v f="$ran" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", f / (b - a) }')
  printf '%-5s %-9s %-7s %-6s %-6s %-9s %-5s %-7s %-17s %s\n' "$seed" "$ran" "$scenes" "$won" "$lost" "$loot" "$stars" "$errors" "$mem" "$fps"
done
echo "crashes: $crashes"
rm -rf "$dir"
[ $crashes -eq 0 ]
