#!/usr/bin/env bash
# `make run` builds everything the game plays: its build rule asks for the `game` target, and in
# this build tree `game` brings the programs and, where espeak-ng renders them, the spoken lines.
set -u
makefile=$1 build=$2 ninja=$3 espeak=$4
fail=0
rule=$(awk '/^build:/{on=1; next} on && /^[^\t]/{on=0} on' "$makefile")
if ! grep -q -- "--target game" <<<"$rule"; then
  echo "make run's build rule does not build the game target:"; echo "$rule"; fail=1
fi
# The top-level name is an alias of the folder's own target, which lists what it builds.
deps=$("$ninja" -C "$build" -t query src/app/game 2>&1) || { echo "no game target: $deps"; exit 1; }
for want in drovan drovan-save; do
  grep -Eq "(^|/)$want\$" <<<"$deps" || { echo "game does not build $want:"; echo "$deps"; fail=1; }
done
if [ -n "$espeak" ]; then
  grep -Eq "(^|/)voices\$" <<<"$deps" || { echo "game does not speak the lines:"; echo "$deps"; fail=1; }
fi
exit $fail
