#!/usr/bin/env bash
# Builds the debug and the sanitizer (ASan + UBSan) configurations and runs
# every test of both. Tests need no display: GL tests use SDL's offscreen
# driver; the end-to-end window test starts its own Xvfb server.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in debug sanitize; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
