#!/usr/bin/env bash
# The bot carries a prepared game through one chapter of the story, headless, from the title:
#   story_chapters.sh DROVAN DROVAN_SAVE DIR SAVE_JSON CHAPTER FRAMES SEED [--repeat]
# The story must reach CHAPTER within FRAMES; nothing logs an error; the save left behind is
# sound. With --repeat the run is made twice and the two journals must be the same.
set -eu
bin=$1 save=$2 dir=$3 json=$4 chapter=$5 frames=$6 seed=$7 repeat=${8:-}
rm -rf "$dir" && mkdir -p "$dir"
fail() {
  echo "$1" >&2
  [ -f "${2:-}" ] && grep -v "rides round\|looks about\|dodge" "$2" | tail -60 >&2
  exit 1
}
run() {  # name
  mkdir -p "$dir/$1/save"
  "$save" convert "$json" --to nrbf -o "$dir/$1/save/drovan.qsv" >/dev/null
  set +e
  "$bin" --headless --quiet --frames "$frames" --seed "$seed" --data-dir "$dir/$1" --autoplay \
    --until-chapter "$chapter" --autoplay-journal "$dir/$1.journal" >"$dir/$1.out" 2>"$dir/$1.log"
  local code=$?
  set -e
  [ "$code" -eq 0 ] || fail "the story did not reach chapter $chapter (exit $code)" "$dir/$1.journal"
}
run a
j=$dir/a.journal
grep -qF "the story reaches chapter $chapter" "$j" || fail "no chapter $chapter in the journal" "$j"
grep -qF "autoplay summary: errors logged 0" "$j" || fail "an error was logged" "$j"
"$save" check "$dir/a/save/drovan.qsv" >/dev/null || fail "the save does not check clean" "$j"
if [ "$repeat" = --repeat ]; then
  run b
  diff -u <(grep -v "summary: memory" "$j") <(grep -v "summary: memory" "$dir/b.journal") ||
    fail "the same seed played differently"
fi
exit 0
