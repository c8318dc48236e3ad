#!/usr/bin/env bash
# The bot plays headless with a fixed seed, twice over:
#  - a new game from the splash: the title, the opening cutscene and the loading screen into the
#    overworld, where it picks a goal;
#  - a saved game continued with money in the pocket (the save is made from town_start.json by
#    drovan-save, as a player would bring one from a phone): it starts in a town, robs someone,
#    buys something, is chased and finishes the chase, and the save it leaves is sound and holds
#    the purchase.
# Nothing logs an error; the same seed gives the same journal; and a recording of the run
# replays to the same save.
#   autoplay_run.sh DROVAN DROVAN_SAVE DIR [FRAMES] [SEED]
set -eu
bin=$1 save=$2 dir=$3 frames=${4:-12000} seed=${5:-13}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$dir" && mkdir -p "$dir"
run() {  # name, extra options...
  local name=$1
  shift
  "$bin" --headless --frames "$frames" --seed "$seed" --data-dir "$dir/$name" "$@" >"$dir/$name.out" \
    2>"$dir/$name.log"
}
# A data folder holding the prepared save.
prepare() {
  mkdir -p "$dir/$1/save"
  "$save" convert "$here/town_start.json" --to nrbf -o "$dir/$1/save/drovan.qsv" >/dev/null
}
# The game's own log lines, without the bot's and without timings.
gamelog() {
  grep -v "^autoplay" "$dir/$1.log" | grep -v " ms" | sed "s#$dir/$1/#DATA/#g; s#$dir/$1\$#DATA#" || true
}
fail() {
  echo "$1" >&2
  cat "$2" >&2
  exit 1
}
expect() {  # journal, fixed text
  grep -qF -- "$2" "$1" || fail "missing from $(basename "$1"): $2" "$1"
}
expectRe() {  # journal, pattern, what it means
  grep -qE -- "$2" "$1" || fail "$3 ($(basename "$1"))" "$1"
}

# A new game from the splash.
run new --autoplay --autoplay-journal "$dir/new.journal"
expect "$dir/new.journal" "entered TitleScreen"
expect "$dir/new.journal" "starts a new game"
expect "$dir/new.journal" "entered cut_cutscene1"
expect "$dir/new.journal" "entered OverworldLOAD"
expect "$dir/new.journal" "autoplay summary: errors logged 0"
expectRe "$dir/new.journal" "autoplay summary: actions .*(goal|ride)=" "no goal in the overworld"

# A saved game with money, continued twice with the same seed and recorded once.
prepare a
prepare b
prepare r
run a --autoplay --autoplay-journal "$dir/a.journal" --record "$dir/a.rec"
run b --autoplay --autoplay-journal "$dir/b.journal"
j=$dir/a.journal
expect "$j" "continues the saved game"
expectRe "$j" "robs (a citizen|the wealthy) in [A-Za-z]+, loot [0-9]+ -> [0-9]+" "no robbery"
expectRe "$j" "(buys a (horse|gun)|bought) (in [A-Za-z]+|at the store), loot ([0-9]+) -> [0-9]+" "no purchase"
expectRe "$j" "entered chase_[a-z]+" "no chase entered"
expectRe "$j" "(won|lost) a chase" "no chase finished"
expect "$j" "autoplay summary: errors logged 0"
# Same seed, same run.
diff -u <(grep -v "summary: memory" "$dir/a.journal") <(grep -v "summary: memory" "$dir/b.journal")
# What it saved is whole, and it is the game played: the prepared save owned one gun and one
# horse, and a purchase (perhaps followed by the sale of the old one) changed what is owned.
"$save" check "$dir/a/save/drovan.qsv"
owned=$("$save" dump "$dir/a/save/drovan.qsv" | grep -oE '"(gunsOwned|HorsesOwned)":\[[^]]*\]' | tr '\n' ' ')
[ "$owned" != '"gunsOwned":["rumlow"] "HorsesOwned":["RedDun"] ' ] ||
  fail "the save does not hold the purchase" <("$save" dump "$dir/a/save/drovan.qsv")
# The recording replays to the same game: the same log, and the same saves.
run r --replay "$dir/a.rec"
diff -u <(gamelog a) <(gamelog r)
for f in "$dir"/a/save/*.qsv; do
  cmp "$f" "$dir/r/save/$(basename "$f")"
done
exit 0
