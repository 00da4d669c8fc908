#!/usr/bin/env bash
# Fuzzes the music module's load path (MemoryFile callbacks and libxmp's
# loader) with libFuzzer for a bounded time, FUZZ_SECONDS (60 by default),
# starting from the embedded module and cuts of it. Any crash, hang (an
# input running over 10 s), leak or undefined behaviour fails the run and
# leaves the input in build/fuzz/. The mutations follow FUZZ_SEED (1 by
# default), so a run is repeatable: a slower machine tries a prefix of what a
# faster one tries from a clean build; set another seed to explore further.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-1}
build=build/fuzz
CXX=clang++ cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

seeds=$build/seeds
corpus=$build/corpus
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
cp data/music.xm "$seeds/whole.xm"
size=$(stat -c %s data/music.xm)
# Cuts inside the signature, the header, the order list, the first pattern
# and then through the patterns and instruments.
for n in 0 16 17 37 60 64 80 91 200 335 336 341 400 1000 2000 4000 8000 \
         $((size / 2)) $((size * 3 / 4)) $((size - 100)) $((size - 1)); do
    head -c "$n" data/music.xm >"$seeds/cut-$n.xm"
done

echo "=== fuzzing the module load path for $seconds s ==="
ASAN_OPTIONS=detect_leaks=1 "$build/module_load_fuzz" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$build/" "$corpus" "$seeds"
