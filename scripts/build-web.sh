#!/usr/bin/env bash
# Builds the web page into build/web/site: first bake-glyphs for this
# machine (the release preset), which bakes the page's letters, then the web
# preset with Emscripten. Needs scripts/setup-debian.sh and
# scripts/setup-web.sh. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target bake-glyphs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
