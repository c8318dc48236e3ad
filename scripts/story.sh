#!/usr/bin/env bash
# The bot plays the whole story, headless, from a new game: one run per seed, desktop and phone
# in turn (odd seeds on the phone paths), each until the final cutscene has played and the story
# has reached its last chapter, or until the frame limit. Prints per seed the frames, the wall
# time, the frame each chapter was reached at, the scenes entered by kind and any error line;
# exits non-zero when any run did not finish the story.
#   story.sh DROVAN [FRAMES] SEED...
set -u
bin=$1 frames=${2:-3000000}
shift 2 || shift $#
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1)
out=${STORY_DIR:-build/story}
mkdir -p "$out"
failed=0
printf '%-6s %-8s %-9s %-10s %-8s %-36s %s\n' seed input finished frames "wall s" chapters "scenes by kind"
for seed in "${seeds[@]}"; do
  dir=$out/seed$seed
  rm -rf "$dir" && mkdir -p "$dir"
  input=desktop
  extra=()
  if [ $((seed % 2)) -eq 1 ]; then
    input=phone
    extra=(--phone)
  fi
  start=$(date +%s.%N)
  "$bin" --headless --quiet --autoplay --until-story-end --seed "$seed" --frames "$frames" \
    --data-dir "$dir/data" --autoplay-journal "$dir/journal" "${extra[@]}" >"$dir/out" 2>"$dir/log"
  code=$?
  wall=$(echo "$(date +%s.%N) - $start" | bc)
  j=$dir/journal
  ran=$(grep -oE 'summary: frames [0-9]+' "$j" | grep -oE '[0-9]+$')
  chapters=$(grep -oE 'summary: chapters .*' "$j" | sed 's/summary: chapters //')
  kinds=$(grep -oE 'summary: scenes entered by kind .*' "$j" | sed 's/summary: scenes entered by kind //')
  finished=no
  grep -q "the story is finished" "$j" && [ "$code" -eq 0 ] && finished=yes
  [ "$finished" = yes ] || failed=1
  printf '%-6s %-8s %-9s %-10s %-8.1f %-36s %s\n' "$seed" "$input" "$finished" "${ran:-?}" "$wall" \
    "${chapters:-?}" "${kinds:-?}"
  errors=$(grep -E 'summary: errors logged' "$j" | grep -oE '[0-9]+$')
  if [ "${errors:-0}" != 0 ]; then
    echo "  errors logged: $errors"
    grep -E 'summary: error:' "$j" | head -5 | sed 's/^/  /'
  fi
  [ "$code" -eq 0 ] || [ "$code" -eq 3 ] || echo "  the game exited with $code (see $dir/log)"
done
exit $failed
