#!/usr/bin/env bash
# The web build's benchmark in headless Chromium on SwiftShader
# (tests/web/web_bench.mjs): page load to the question, then per effect the
# median and p99 of the time per tick and picture. Needs the web build and
# scripts/setup-web.sh's browser driver.
#   tools/web-bench.sh [SITE_DIR] [EVERY]   (default build/web/site, every tick)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/web/site}
exec node tests/web/web_bench.mjs "$site" "${2:-1}"
