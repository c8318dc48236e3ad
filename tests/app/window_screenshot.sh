#!/usr/bin/env bash
# Runs the game in a window under Xvfb, takes screenshots and checks what they show.
set -eu
bin=$1 xvfb=$2 python=$3 check=$4 dir=$5
rm -rf "$dir" && mkdir -p "$dir"
shot() {  # scene frame file
  "$xvfb" -a -s "-screen 0 1280x720x24" "$bin" --quiet --data-dir "$dir/data" --scene "$1" \
    --screenshot "$dir/$3" --at-frame "$2"
}
shot hunt_plains 90 standin.png
# Button "Back to the overworld": centre (640, 630) from the top; probe its left part.
"$python" "$check" "$dir/standin.png" 40 480 630 163 74 41
shot TitleScreen 150 title.png
"$python" "$check" "$dir/title.png" 40
# The overworld from the saddle: a town, its street and the country round it in many colours.
shot Overworld 150 overworld.png
"$python" "$check" "$dir/overworld.png" 200
