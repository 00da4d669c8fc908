#!/usr/bin/env bash
# Builds the debug and the sanitizer (ASan + UBSan) configurations and runs
# every test of both (the debug build's after the baked build, preset
# baked, whose demo-capture one of them compares with its own); then the
# Windows stage: the cross build and its tests under Wine (test-windows.sh);
# the web stage: the web build and its tests in headless Chromium
# (test-web.sh); the release build with its .deb, installed into a fresh
# Debian 12 root and run there; then, once, the valgrind run and the long
# timed show in the debug build, and the fuzzer of the music module's load
# path.
# Tests need no display: GL tests use SDL's offscreen driver; the end-to-end
# tests start their own Xvfb servers. A ctest call that finds no test fails
# (--no-tests=error). JOBS sets the parallel jobs (default: every core).
# Each step's heading shows the minutes and seconds since the start.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
step() { printf '=== %s (%d:%02d) ===\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }
for preset in debug sanitize; do
    step "$preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    if [ "$preset" = debug ]; then
        # The glyphs baked at build time: the debug build's baked.pictures
        # compares this build's demo-capture with its own.
        cmake --preset baked >/dev/null
        cmake --build --preset baked -j "$jobs"
    fi
    ctest --preset "$preset" -j "$jobs" --no-tests=error -LE 'long|valgrind|package|web'
done
step "Windows: cross build, tests under Wine"
bash scripts/test-windows.sh
step "web: the build and its tests in headless Chromium"
bash scripts/test-web.sh
step "release build, its .deb installed in a fresh Debian 12 root"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
cmake --build --preset release --target package
ctest --preset debug --no-tests=error -L package
step "valgrind memcheck (debug)"
ctest --preset debug -j 2 --no-tests=error -L valgrind
step "the whole show on a starved core (debug)"
ctest --preset debug --no-tests=error -L long
step "fuzzing the music module's load path"
bash scripts/run-fuzz.sh
step "all tests passed"
