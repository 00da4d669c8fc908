#!/usr/bin/env bash
# Builds the debug and the sanitizer (ASan + UBSan) configurations and runs
# every test of both; then, once, the valgrind run and the long timed show
# in the debug build, and the fuzzer of the music module's load path.
# Tests need no display: GL tests use SDL's offscreen driver; the end-to-end
# tests start their own Xvfb servers. A ctest call that finds no test fails
# (--no-tests=error). JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
for preset in debug sanitize; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" --no-tests=error -LE 'long|valgrind'
done
echo "=== valgrind memcheck (debug) ==="
ctest --preset debug --no-tests=error -L valgrind
echo "=== the whole show on a starved core (debug) ==="
ctest --preset debug --no-tests=error -L long
bash scripts/run-fuzz.sh
