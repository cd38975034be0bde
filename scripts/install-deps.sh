#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: packages already present are skipped, so a warm machine costs one dpkg query.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth libstb-dev libglm-dev fonts-dejavu-core libfreetype-dev
  libbullet-dev librecast-dev
  libopenal-dev libopenal1 libvorbis-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xdg-utils
  chrony
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
