#!/usr/bin/env bash
# Installs what the Windows cross build and its tests need on Debian 12:
# mingw-w64 (posix threads), Wine, Mesa's OSMesa for Wine's memory-bitmap GL,
# Xvfb, twm and xdotool for the end-to-end test; then builds libxmp for
# mingw from Debian's own source, static, into a prefix kept per version
# under ${DEMO_CACHE:-~/.cache/demo}. The prefix is linked as
# build/windows-deps/libxmp, where the windows preset looks for it.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    wine wine64 libosmesa6 fonts-liberation
    xvfb xauth xfonts-base twm xdotool x11-utils imagemagick
    dpkg-dev make cmake ninja-build googletest
)
install_packages() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
$sudo apt-get update -qq
install_packages "${packages[@]}"

# A deb-src entry for the mirror apt already uses, so that apt-get source works.
sources=/etc/apt/sources.list.d/demo-deb-src.sources
if ! apt-cache showsrc libxmp 2>/dev/null | grep -q '^Version:'; then
    uri=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
        grep -m1 -v security || true)
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ -n "$uri" ] || uri=http://deb.debian.org/debian/
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$uri" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg | $sudo tee "$sources" >/dev/null
    $sudo apt-get update -qq
fi

version=$(apt-cache showsrc libxmp | sed -n 's/^Version: //p' | sort -V | tail -1)
cache=${DEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/demo}
prefix=$cache/libxmp-$version-x86_64-w64-mingw32
if [ ! -f "$prefix/.complete" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get source -qq "libxmp=$version" >/dev/null 2>&1)
    rm -rf "$prefix"
    src=$(find "$work" -maxdepth 1 -type d -name 'libxmp-*' | head -1)
    (cd "$src" &&
        ./configure -q --host=x86_64-w64-mingw32 --prefix="$prefix" \
            --enable-static --disable-shared \
            CC=x86_64-w64-mingw32-gcc-posix CFLAGS=-O2 >/dev/null &&
        make -s -j "$(nproc)" >/dev/null 2>&1 && make -s install >/dev/null)
    touch "$prefix/.complete"
fi
mkdir -p build/windows-deps
ln -sfn "$prefix" build/windows-deps/libxmp
echo "libxmp $version for mingw: $prefix"
