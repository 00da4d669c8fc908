#!/usr/bin/env bash
# Installs the Debian packages the demo, its tests and its tools need.
# xfonts-base gives an X server the core fonts that SDL's question box needs.
set -euo pipefail
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libasound2-dev libxmp-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl1 libegl-mesa0
    libfontconfig-dev libfreetype-dev libpng-dev fonts-liberation
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth xfonts-base xdotool x11-utils libx11-dev sox imagemagick ffmpeg
    valgrind clang clang-format libclang-rt-14-dev
)
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
