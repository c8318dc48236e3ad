#!/usr/bin/env bash
# Settings changed on the title and stored by BACK are there after the game restarts.
set -eu
bin=$1
tool=$2
dir=$3
scripts=$(dirname "$0")/scripts
rm -rf "$dir" && mkdir -p "$dir"
fail() {
  echo "$1" >&2
  shift
  for f in "$@"; do cat "$f" >&2; done
  exit 1
}

"$bin" --headless --frames 960 --data-dir "$dir/data" --replay "$scripts/settings_change.txt" \
  2>"$dir/run1.txt"
grep -qF "saved settings data!" "$dir/run1.txt" || fail "BACK did not store the settings" "$dir/run1.txt"
"$tool" dump "$dir/data/save/drovanSettin.qsv" >"$dir/dump.txt" ||
  fail "the settings file does not read back" "$dir/dump.txt"
grep -qF '"musicVol":0' "$dir/dump.txt" || fail "music volume not 0 in the file" "$dir/dump.txt"
grep -qF '"joystickMode":0' "$dir/dump.txt" || fail "controls not Screen-Based" "$dir/dump.txt"

# A new process on the same data folder loads them at the title, then quits from the menu.
"$bin" --headless --frames 1200 --data-dir "$dir/data" --replay "$scripts/quit.txt" \
  2>"$dir/run2.txt"
grep -qF "loaded settings" "$dir/run2.txt" || fail "the second run loaded no settings" "$dir/run2.txt"
grep -qF "settings: music 0.00, voice 1.00, turn 1.00, joystick Screen-Based" "$dir/run2.txt" ||
  fail "the second run has other settings" "$dir/run2.txt"
grep -qF "this is quitting" "$dir/run2.txt" || fail "QUIT did not end the run" "$dir/run2.txt"
