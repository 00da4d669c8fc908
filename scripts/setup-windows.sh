#!/usr/bin/env bash
# Installs what the Windows cross build and its tests need on Debian 12:
# mingw-w64 (posix threads), Wine with its preloader (scripts/test-windows.sh
# says why), Mesa's OSMesa for Wine's memory-bitmap GL, Xvfb, twm and xdotool
# for the end-to-end test; then builds libxmp for
# mingw from Debian's own source, static, into a prefix kept per version
# under ${DEMO_CACHE:-~/.cache/demo}. The prefix is linked as
# build/windows-deps/libxmp, where the windows preset looks for it.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    wine wine64 wine64-preloader libosmesa6 fonts-liberation
    xvfb xauth xfonts-base twm xdotool x11-utils imagemagick
    dpkg-dev make cmake ninja-build googletest
)
install_packages() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
$sudo apt-get update -qq
install_packages "${packages[@]}"

. scripts/libxmp-source.sh
libxmp_source_entry

version=$(libxmp_version)
cache=${DEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/demo}
prefix=$cache/libxmp-$version-x86_64-w64-mingw32
libxmp_build "$version" "$prefix" "" ./configure --host=x86_64-w64-mingw32 \
    CC=x86_64-w64-mingw32-gcc-posix CFLAGS=-O2
mkdir -p build/windows-deps
ln -sfn "$prefix" build/windows-deps/libxmp
echo "libxmp $version for mingw: $prefix"
