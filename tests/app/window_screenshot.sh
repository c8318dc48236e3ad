#!/usr/bin/env bash
# Runs the game in a window under Xvfb, takes screenshots and checks what they show.
set -eu
bin=$1 xvfb=$2 python=$3 check=$4 dir=$5
rm -rf "$dir" && mkdir -p "$dir"
shot() {  # scene frame file
  "$xvfb" -a -s "-screen 0 1280x720x24" "$bin" --quiet --data-dir "$dir/data" --scene "$1" \
    --screenshot "$dir/$3" --at-frame "$2"
}
# A sheriff's building from behind Keld: walls, floor and lawmen in many colours.
shot law_stealth1 90 stealth.png
"$python" "$check" "$dir/stealth.png" 40
# A hunting ground's stand chooser over the prairie: its "HUNT HERE" button (rust) at the
# bottom; probe its left part.
shot hunt_plains 90 hunt.png
"$python" "$check" "$dir/hunt.png" 100 500 680 163 74 41
shot TitleScreen 150 title.png
"$python" "$check" "$dir/title.png" 40
# The overworld from the saddle: a town, its street and the country round it in many colours.
shot Overworld 150 overworld.png
"$python" "$check" "$dir/overworld.png" 200
# A cutscene frame: its letterbox bars are black.
shot cut_cutscene1 720 cutscene.png
"$python" "$check" "$dir/cutscene.png" 40 100 700 0 0 0 100 20 0 0 0
# A chase from behind Keld: the blob shadow under his horse is darker than the sand beside it.
shot chase_ines 400 chase.png
"$python" "$check" "$dir/chase.png" 60
"$python" "$(dirname "$check")/darker_check.py" "$dir/chase.png" 640 430 760 430 0.85
# A tutorial page with its "next" button (rust); probe its left part.
shot TutorialPreview 120 tutorial.png
"$python" "$check" "$dir/tutorial.png" 20 540 610 163 74 41
# The hunting animals side by side: nine figures of many coats over the plain prairie.
shot AnimalPreview 60 animals.png
"$python" "$check" "$dir/animals.png" 300
# The outfit screen: each outfit button's medallion is a square rust plate drawn only inside a
# round mask. On the second button (the duster's, not the one worn) the plate is rust inside the
# circle (left of the icon), and at the square's corners, outside the circle, the button's
# leather shows instead of the plate.
shot Outfits 90 outfits.png
"$python" "$check" "$dir/outfits.png" 60 764 232 163 74 41 817 205 92 56 33 763 259 92 56 33
