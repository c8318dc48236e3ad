#!/usr/bin/env bash
# Long self-playing runs over many seeds: a table of what each run did, its resident memory after
# its first minute and at its end (and the peak), its speed, and any crash with the seed that
# repeats it. Even seeds play as on a phone (touches, the D-pad), odd ones with mouse and keys.
# The memory is read from outside the process, every second.
#   scripts/soak.sh BIN [SEEDS] [FRAMES]
set -u
bin=$1 seeds=${2:-8} frames=${3:-200000}
dir=$(mktemp -d)
crashes=0
row() { printf '%-5s %-8s %-9s %-7s %-5s %-5s %-8s %-5s %-7s %-22s %s\n' "$@"; }
row seed device frames scenes won lost loot stars errors "MiB 1st min/end/peak" "frames/s"
rss() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
hwm() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
for seed in $(seq 1 "$seeds"); do
  device=desktop phone=()
  [ $((seed % 2)) -eq 0 ] && device=phone phone=(--phone)
  start=$(date +%s.%N)
  "$bin" --headless --quiet --autoplay "${phone[@]}" --frames "$frames" --seed "$seed" --data-dir "$dir/$seed" \
    --autoplay-journal "$dir/$seed.journal" >/dev/null 2>"$dir/$seed.err" &
  pid=$!
  first="" last="" peak="" ticks=0
  while kill -0 "$pid" 2>/dev/null; do
    now=$(rss "$pid")
    [ -n "$now" ] && last=$now && peak=$(hwm "$pid")
    ticks=$((ticks + 1))
    [ $ticks -eq 60 ] && first=$last
    sleep 1
  done
  wait "$pid"
  rc=$?
  end=$(date +%s.%N)
  # A run shorter than a minute: its first sample stands for the first minute.
  [ -z "$first" ] && first=$last
  j="$dir/$seed.journal"
  if [ $rc -ne 0 ]; then
    crashes=$((crashes + 1))
    echo "seed $seed: exit $rc (repeat with: $bin --headless --autoplay ${phone[*]} --frames $frames --seed $seed)"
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
  fps=$(awk -v f="$ran" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", f / (b - a) }')
  row "$seed" "$device" "$ran" "$scenes" "$won" "$lost" "$loot" "$stars" "$errors" "$first/$last/$peak" "$fps"
  grep "autoplay summary: actions" "$j" | sed "s/autoplay summary: /      /"
done
echo "crashes: $crashes"
rm -rf "$dir"
[ $crashes -eq 0 ]
