#!/usr/bin/env bash
# The bot plays a new game headless from the splash with a fixed seed: it gets through the title,
# the opening cutscene and the loading screen into the overworld and rides it; nothing logs an
# error; the save it leaves is sound; the same seed gives the same journal; and a recording of the
# run replays to the same save.
set -eu
bin=$1 save=$2 dir=$3 frames=${4:-9000}
rm -rf "$dir" && mkdir -p "$dir"
run() {  # name, extra options...
  local name=$1
  shift
  "$bin" --headless --frames "$frames" --seed 7 --data-dir "$dir/$name" "$@" >"$dir/$name.out" \
    2>"$dir/$name.log"
}
# The game's own log lines, without the bot's and without timings.
gamelog() { grep -v '^autoplay' "$dir/$1.log" | grep -v ' ms' | sed "s#$dir/$1/#DATA/#g" || true; }
run a --autoplay --autoplay-journal "$dir/a.journal" --record "$dir/a.rec"
run b --autoplay --autoplay-journal "$dir/b.journal"
expect() {
  if ! grep -qF -- "$1" "$dir/a.journal"; then
    echo "missing from the journal: $1" >&2
    cat "$dir/a.journal" >&2
    exit 1
  fi
}
expect "entered TitleScreen"
expect "starts a new game"
expect "entered cut_cutscene1"
expect "entered OverworldLOAD"
expect "autoplay summary: errors logged 0"
grep -qE "autoplay summary: actions .*(goal|ride)=" "$dir/a.journal" || {
  echo "the bot never chose a goal in the overworld" >&2
  cat "$dir/a.journal" >&2
  exit 1
}
# Same seed, same run.
diff -u <(grep -v "summary: memory" "$dir/a.journal") <(grep -v "summary: memory" "$dir/b.journal")
# What it saved is whole.
for f in "$dir"/a/save/*.qsv; do
  [ -e "$f" ] && "$save" check "$f"
done
# The recording replays to the same game: the same log, and the same saves.
run r --replay "$dir/a.rec"
diff -u <(gamelog a) <(gamelog r)
for f in "$dir"/a/save/*.qsv; do
  [ -e "$f" ] && cmp "$f" "$dir/r/save/$(basename "$f")"
done
exit 0
