#!/usr/bin/env bash
# Installs the Debian packages that building, packaging and running the demo
# need, and with --tests also what the tests, the benchmarks and the fuzzer
# need. Run as root or by a user who may sudo.
# Usage: setup-debian.sh [--tests]
set -euo pipefail
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The demo and demo-capture: compiler and build tools; SDL2, ALSA, libxmp;
# OpenGL and GLU with Mesa's drivers (llvmpipe), OpenGL ES 3 for --renderer
# gles, EGL for the offscreen context of demo-capture; fontconfig and
# FreeType with the Liberation fonts the show's text is cut from; libpng for
# demo-capture's pictures; Xlib, to end the show in our words when the X
# server goes away; file, which CPack runs to find the programs in a .deb
# (--target package).
demo_packages=(
    build-essential cmake ninja-build pkg-config file
    libsdl2-dev libasound2-dev libxmp-dev
    libgl1-mesa-dev libglu1-mesa-dev libgles-dev libgl1-mesa-dri libegl1 libegl-mesa0
    libfontconfig-dev libfreetype-dev fonts-liberation libpng-dev libx11-dev
)
# The tests: GoogleTest and Google Benchmark; an X server of their own with
# the core fonts SDL's question box needs (xfonts-base), xdotool and xwininfo
# (x11-utils) to drive it, ImageMagick's import for screenshots of its
# windows, xauth for xvfb-run; ffmpeg for demo-capture --video; valgrind;
# clang-format for the format test; clang with its sanitizer runtime for the
# fuzzer; debootstrap, to install the .deb into a fresh Debian root.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xfonts-base xdotool x11-utils imagemagick
    ffmpeg valgrind clang-format clang libclang-rt-14-dev debootstrap
)

packages=("${demo_packages[@]}")
case ${1:-} in
    "") ;;
    --tests) packages+=("${test_packages[@]}") ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
