#!/usr/bin/env bash
# Starts the game; without a display it runs headless and says so, for 600 frames unless the
# caller gave a frame count (make run ARGS="--frames 120").
set -euo pipefail
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  frames=(--frames 600)
  headless=(--headless)
  for arg in "$@"; do
    case "$arg" in
      --frames | --frames=*) frames=() ;;
      --headless) headless=() ;;
    esac
  done
  if [ ${#frames[@]} -gt 0 ]; then
    echo "run: no display found (DISPLAY is not set); running the game headless for 600 frames." >&2
  else
    echo "run: no display found (DISPLAY is not set); running the game headless." >&2
  fi
  echo "run: on a desktop, run 'make run' from a graphical session to play in a window." >&2
  exec "$bin" ${headless[@]+"${headless[@]}"} ${frames[@]+"${frames[@]}"} "$@"
fi
exec "$bin" "$@"
