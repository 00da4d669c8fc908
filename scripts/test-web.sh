#!/usr/bin/env bash
# The web stage of CI: Emscripten, Chromium, Node.js, libxmp for emcc and the
# browser driver (scripts/setup-web.sh); the web build (build/web/site, its
# letters baked by the release build's bake-glyphs: scripts/build-web.sh);
# the debug build's demo-capture and render-music, which the tests compare
# with; then the web tests of the debug build (ctest -L web: pictures against demo-capture's, the real
# page for 10 s, its faults, the music byte for byte). Prints the time of
# each step. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
start=$SECONDS
step() { printf '=== web: %s (%d s) ===\n' "$1" $((SECONDS - start)); }

step "Emscripten, Chromium, libxmp, the browser driver"
bash scripts/setup-web.sh
step "the web build: bake-glyphs for this machine, then Emscripten"
bash scripts/build-web.sh
ls -l build/web/site
step "Linux demo-capture, render-music"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target demo-capture render-music
step "tests in headless Chromium"
ctest --preset debug --no-tests=error -L web -j 3
step "done"
