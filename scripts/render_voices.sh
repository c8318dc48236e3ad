#!/usr/bin/env bash
# Speaks every line of the dialogue scripts with espeak-ng into voices/<language>/<line>.wav.
# Usage: render_voices.sh DATA_DIR OUT_DIR. The speaker named before a line's ":" picks the
# voice; the name itself is not spoken. Lines are numbered from 0, cut at "*".
set -euo pipefail
data=$1
out=$2
espeak=${ESPEAK:-espeak-ng}

render() {  # language-file language-name base-voice
  local file=$1 lang=$2 base=$3
  mkdir -p "$out/$lang"
  local n=0
  # One record per piece; line breaks inside a piece become spaces.
  while IFS= read -r -d '*' piece || [ -n "$piece" ]; do
    local text=${piece//$'\r'/}
    text=${text//$'\n'/ }
    text=$(echo "$text" | sed -e 's/^ *//' -e 's/ *$//')
    local voice=$base+m3 pitch=50 speed=160
    case "$text" in
      KELD:*) voice=$base+m1 pitch=38 ;;
      FRANNY:*) voice=$base+f3 pitch=60 speed=170 ;;
      VALENTINO:*) voice=$base+m7 pitch=25 speed=145 ;;
      TOWNSWOMAN:* | VECINA:*) voice=$base+f2 ;;
      STOREKEEPER:* | TENDERO:*) voice=$base+m4 pitch=55 ;;
      [A-Z]*:*) voice=$base+m2 ;;
      *) voice=$base+m6 pitch=42 speed=150 ;;  # the narrator
    esac
    # Drop the speaker's name ("KELD: ...").
    if [[ "$text" =~ ^[A-Z]+:\ (.*)$ ]]; then text=${BASH_REMATCH[1]}; fi
    if [ -n "$text" ]; then
      "$espeak" -v "$voice" -p "$pitch" -s "$speed" -w "$out/$lang/$n.wav" -- "$text"
    fi
    n=$((n + 1))
  done < "$file"
}

render "$data/dialogue/english.txt" english en-us
render "$data/dialogue/spanish.txt" spanish es-419
