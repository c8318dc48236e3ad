#!/usr/bin/env bash
# Splash, title, story mode, new game: the run ends up in the first cutscene.
set -eu
bin=$1
dir=$2
scripts=$(dirname "$0")/scripts
rm -rf "$dir" && mkdir -p "$dir"
"$bin" --headless --frames 1100 --data-dir "$dir/data" --replay "$scripts/new_game.txt" \
  2>"$dir/log.txt"
expect() {
  if ! grep -qF -- "$1" "$dir/log.txt"; then
    echo "missing from the log: $1" >&2
    cat "$dir/log.txt" >&2
    exit 1
  fi
}
expect "scene loaded: TitleScreen"
expect "title: starting a new game in cut_cutscene1"
expect "scene loaded: cut_cutscene1"
if grep -F "couldn't be loaded" "$dir/log.txt"; then exit 1; fi
# The title came before the cutscene.
title=$(grep -nF "scene loaded: TitleScreen" "$dir/log.txt" | head -1 | cut -d: -f1)
cut=$(grep -nF "scene loaded: cut_cutscene1" "$dir/log.txt" | head -1 | cut -d: -f1)
[ "$title" -lt "$cut" ]
