#!/usr/bin/env bash
# A replayed script is recorded back event for event.
set -eu
bin=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir"
cat >"$dir/in.txt" <<'SCRIPT'
3 touch down 0 100 200
4 touch move 0 120 200
6 touch up 0
8 key down Space
9 key up Space
10 mouse move 50 60
SCRIPT
"$bin" --headless --quiet --frames 20 --data-dir "$dir/data" --replay "$dir/in.txt" --record "$dir/out.txt"
# The recording starts with a comment and the screen size; the rest must match the input.
grep -v '^#' "$dir/out.txt" | grep -v ' screen ' >"$dir/events.txt"
diff -u "$dir/in.txt" "$dir/events.txt"
