#!/usr/bin/env bash
# Prints the windowed table of scripts/bench.sh on its own: bench_table.sh BUILD_DIR.
set -euo pipefail
dir=$1
# The windowed table: one row per kind of scene, played with sound (the dummy driver where
# there is no device) at 1280 x 720 on software GL. Targets: 60 fps unpaced, 8 ms of the main
# thread, under 100k triangles, peak memory 250 MiB for the overworld and 200 MiB elsewhere.
if [ -x "$dir/bench/bench_render" ] && [ -x "$dir/bench/bench_overworld" ]; then
  run() {
    if [ -n "${DISPLAY:-}" ]; then
      "$@"
    elif command -v xvfb-run >/dev/null 2>&1; then
      LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$@"
    fi
  }
  if [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null 2>&1; then
    rows=$(mktemp)
    run "$dir/bench/bench_render" --scene TitleScreen --row --seconds 4 | grep '^row ' >>"$rows" || true
    run "$dir/bench/bench_overworld" --window --row --seconds 4 | grep '^row ' >>"$rows" || true
    scenes=$(LIBGL_ALWAYS_SOFTWARE=1 "$dir/src/app/drovan" --list-scenes 2>/dev/null |
      awk '$2 ~ /^(chase_|cut_cutscene1$|hunt_plains$|hunt_forest$|law_stealth)/ {print $2}')
    for scene in $scenes; do
      run "$dir/bench/bench_render" --scene "$scene" --row --seconds 4 | grep '^row ' >>"$rows" || true
    done
    echo "== windowed scenes (1280 x 720, software GL, with sound)"
    awk 'BEGIN {
           printf "%-20s %7s %9s %6s %10s %9s  %s\n", "scene", "fps", "main ms", "draws",
                  "triangles", "peak MiB", "targets"
         }
         {
           limit = ($2 ~ /^Overworld/) ? 250 : 200
           ok = ($3 >= 60 && $4 <= 8 && $6 < 100000 && $7 <= limit) ? "met" : "NOT MET"
           printf "%-20s %7.1f %9.2f %6d %10d %9d  %s\n", $2, $3, $4, $5, $6, $7, ok
         }' "$rows"
    rm -f "$rows"
  else
    echo "bench: no display and no xvfb-run; the windowed table is skipped"
  fi
fi
