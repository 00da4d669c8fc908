#!/usr/bin/env bash
# Pictures per second, per effect, of the real demo playing the whole show in
# its 800 × 600 window under a private Xvfb server: a perf uprobe on the
# window's buffer swap (one per picture) stamps every picture, the first
# swap is show time 0, and the effects' tick ranges place the rest (a second
# at each end of an effect left out, for its change and the clock's slack).
# Needs perf and the right to add uprobes (root).
#   bench/window_pictures.sh build/release/demo [OPTION...]
# OPTIONs go to the demo (--smooth). CPUS=8-11 pins the demo alone to those
# cores (taskset -c), the X server and perf left free.
set -euo pipefail
demo=$(realpath "$1")
shift
X11_CLOSE=""
source "$(dirname "$0")/../tests/e2e/lib.sh"
command -v perf >/dev/null || { echo "FAIL: needs perf"; exit 1; }

# The swap and its thunk for calls through Display: GCC may give the thunk
# a body of its own, so either may be the one called.
probes=()
for symbol in _ZN4demo11SdlPlatform11swapBuffersEv _ZThn8_N4demo11SdlPlatform11swapBuffersEv; do
    address=$(nm "$demo" | awk -v s="$symbol" '$3 == s { print $1 }')
    [ -n "$address" ] && probes+=(-a "window_pictures:swap${#probes[@]}=0x$address")
done
[ ${#probes[@]} -gt 0 ] || { echo "FAIL: no swapBuffers symbol in $demo"; exit 1; }
perf probe -q -d 'window_pictures:*' 2>/dev/null || true
perf probe -q -x "$demo" "${probes[@]}"
trace=$E2E_TMP/perf.data
cleanup() {
    perf probe -q -d 'window_pictures:*' 2>/dev/null || true
    cleanup_e2e
}
trap cleanup EXIT
start_xvfb

pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")
perf record -q -a -e 'window_pictures:*' -o "$trace" -- \
    "${pin[@]}" "$demo" --window --size 800x600 "$@" 2>"$E2E_TMP/stderr" || true
perf script -i "$trace" -F time 2>/dev/null | tr -d ' :' | python3 -c '
import sys
times = [float(line) for line in sys.stdin if line.strip()]
if not times:
    sys.exit("FAIL: no picture was stamped")
shown = [t - times[0] for t in times]
print("%d pictures in %.1f s" % (len(shown), shown[-1]))
print("%-20s %10s %14s" % ("effect", "per second", "fewest in 1 s"))
effects = [("Torsion & Fractal", 0, 621), ("Metaballs", 621, 1342), ("Tunnel", 1342, 1763),
           ("Spiral + Branches", 1763, 2484), ("3D Plasma", 2484, 3105), ("Credits", 3105, 5076)]
for name, first, end in effects:
    start, stop = first * 0.049 + 1.0, end * 0.049 - 1.0
    seconds = int(stop - start)
    inside = [t for t in shown if start <= t < start + seconds]
    fewest = min(sum(1 for t in inside if s <= t - start < s + 1) for s in range(seconds))
    print("%-20s %10.1f %14d" % (name, len(inside) / seconds, fewest))
'
