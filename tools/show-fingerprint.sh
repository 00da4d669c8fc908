#!/usr/bin/env bash
# Prints checksums of frames at ticks across all six effects and of the first
# 30 s of sound, so that a change that should not change the show can prove it:
#   tools/show-fingerprint.sh build/release/demo-capture OUT > before.txt
#   ... change, rebuild ...
#   tools/show-fingerprint.sh build/release/demo-capture OUT > after.txt
#   diff before.txt after.txt
# OUT keeps the pictures and the WAV for a look. Extra arguments go to every
# demo-capture call (e.g. --size 1024x768).
set -euo pipefail
capture=$1
out=$2
shift 2
mkdir -p "$out"
# Two or three ticks in each effect and its fades: Torsion & Fractal 0-620,
# Metaballs 621-1341, Tunnel 1342-1762, Spiral + Branches 1763-2483,
# 3D Plasma 2484-3104, Credits 3105-5075.
ticks=(5 300 615 640 1000 1343 1600 1800 2200 2500 2900 3200 4000 5000)
for t in "${ticks[@]}"; do
    "$capture" --frame "tick:$t" "$out/tick_$t.png" "$@" &
done
"$capture" --audio "$out/first_30s.wav" --from 0 --to 30 &
wait
cd "$out"
sha256sum first_30s.wav $(for t in "${ticks[@]}"; do echo "tick_$t.png"; done)
