#!/usr/bin/env bash
# Installs what the web build and its tests need on Debian 12: Emscripten
# (Debian's, works offline), Chromium for the headless tests and the
# benchmark, Node.js and npm for their driver (tests/web/, installed with
# npm ci from its lock file); then builds libxmp with emcc from Debian's own
# source, static, into a prefix kept per version under
# ${DEMO_CACHE:-~/.cache/demo}, linked as build/web-deps/libxmp, where the
# web preset looks for it. Run as root or by a user who may sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
packages=(emscripten chromium nodejs python3 dpkg-dev make cmake ninja-build)
$sudo apt-get update -qq
install_packages() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
install_packages "${packages[@]}"
# Debian's npm, unless the installed Node.js brings its own (NodeSource's does,
# and conflicts with Debian's).
command -v npm >/dev/null || install_packages npm

. scripts/libxmp-source.sh
libxmp_source_entry

# Emscripten's JavaScript tools run on Debian's Node.js modules; its system
# libraries come prebuilt with Debian's package (a frozen cache).
export NODE_PATH=/usr/share/nodejs
cache=${DEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/demo}

version=$(libxmp_version)
prefix=$cache/libxmp-$version-wasm32-emscripten
libxmp_build "$version" "$prefix" emmake emconfigure ./configure \
    --host=wasm32-unknown-emscripten CFLAGS=-O2
mkdir -p build/web-deps
ln -sfn "$prefix" build/web-deps/libxmp
echo "libxmp $version for emscripten: $prefix"

# The headless browser driver, at the versions of its lock file.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
