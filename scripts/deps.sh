#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, skipping those already present.
# Runs as root, or through sudo when it is available. Then fetches the interface icon
# collection (npm package @iconify-json/game-icons) into the user's cache folder, where the
# build looks for it; without it the game builds and runs with plain stand-ins for its icons.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mesa-utils
  mono-mcs mono-runtime
  clang libclang-rt-dev lld clang-format ccache
  librsvg2-bin espeak-ng
  libfluidsynth-dev fluidr3mono-gm-soundfont
)
# Node may come from elsewhere (it bundles npm then); only ask Debian for what is absent.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "deps: missing packages (${missing[*]}) and no root or sudo to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The icon collection, for the build's icon atlas (cmake/IconAtlas.cmake looks here too).
icons_dir="${DROVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/drovan}/icons"
if [ ! -f "$icons_dir/node_modules/@iconify-json/game-icons/icons.json" ]; then
  echo "deps: fetching the game-icons collection into $icons_dir"
  mkdir -p "$icons_dir"
  if ! npm install --prefix "$icons_dir" --no-audit --no-fund --no-save \
      @iconify-json/game-icons >/dev/null; then
    echo "deps: could not fetch @iconify-json/game-icons; the game shows plain icons" >&2
  fi
fi
