#!/usr/bin/env bash
# Runs every benchmark executable in the build folder. Benchmarks that draw (bench_render)
# need a display: without one they run under xvfb-run with Mesa's software GL, or are skipped
# with a note when xvfb-run is missing.
set -euo pipefail
dir=$1
found=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    bench_render)
      # Articulated figures, the rigid ones beside them, then the title screen and the demo scene
      # as the game shows them.
      if [ -n "${DISPLAY:-}" ]; then
        "$b"
        "$b" --looks
        "$b" --rigid
        for scene in TitleScreen Demo; do "$b" --scene "$scene"; done
      elif command -v xvfb-run >/dev/null 2>&1; then
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$b"
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$b" --looks
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$b" --rigid
        for scene in TitleScreen Demo; do
          LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
            "$b" --scene "$scene"
        done
      else
        echo "bench: no display and no xvfb-run; skipped (scripts/deps.sh installs xvfb)"
      fi
      ;;
    bench_overworld)
      # The scene build and a headless frame, then the windowed gallop (beside bench_render's
      # 500 figures of the same run).
      "$b"
      if [ -n "${DISPLAY:-}" ]; then
        "$b" --window
      elif command -v xvfb-run >/dev/null 2>&1; then
        LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
          "$b" --window
      fi
      ;;
    *)
      "$b"
      ;;
  esac
done
[ $found -eq 1 ] || echo "bench: no benchmarks built"


# The windowed table, one row per kind of scene.
bash "$(dirname "$0")/bench_table.sh" "$dir"
