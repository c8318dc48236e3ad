#!/usr/bin/env bash
# Starts the game; without a display it runs headless and says so.
set -euo pipefail
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found (DISPLAY is not set); running the game headless for 600 frames." >&2
  echo "run: on a desktop, run 'make run' from a graphical session to play in a window." >&2
  exec "$bin" --headless --frames 600 "$@"
fi
exec "$bin" "$@"
