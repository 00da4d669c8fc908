#!/usr/bin/env bash
# Processor time the real demo takes per second of show, in its 800 × 600
# window under a private Xvfb server (no vsync there): all of its threads,
# user and system time, read from /proc between two moments of the show.
#   bench/window_cpu.sh build/release/demo [SECONDS [SKIP [OPTION...]]]
# measures SECONDS of show (default: all of it that is left) after the first
# SKIP seconds (default 2) since the window appeared, then ends the show with
# SIGTERM. OPTIONs go to the demo (--smooth, --from T).
set -euo pipefail
demo=$1
seconds=${2:-}
skip=${3:-2}
shift $(($# < 3 ? $# : 3))
X11_CLOSE=""
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_xvfb

# utime + stime of every thread of the process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hertz=$(getconf CLK_TCK)

"$demo" "$@" 2>"$E2E_TMP/stderr" &
pid=$!
answer_question no || { kill $pid; exit 1; }
wait_for_window demo 20 >/dev/null || { echo "FAIL: no window titled demo"; kill $pid; exit 1; }
sleep "$skip"
start_ns=$(date +%s%N)
start_cpu=$(cpu_ticks $pid)
if [ -n "$seconds" ]; then
    sleep "$seconds"
    end_cpu=$(cpu_ticks $pid)
    end_ns=$(date +%s%N)
    kill -TERM $pid
    wait $pid || true
else
    # To the end of the show: the last reading before the process goes.
    end_cpu=$start_cpu
    while kill -0 $pid 2>/dev/null; do
        end_cpu=$(cpu_ticks $pid 2>/dev/null || echo "$end_cpu")
        end_ns=$(date +%s%N)
        sleep 0.2
    done
    wait $pid || true
fi
awk -v cpu=$((end_cpu - start_cpu)) -v hz="$hertz" -v ns=$((end_ns - start_ns)) 'BEGIN {
    wall = ns / 1e9
    printf "%.1f s of show, %.1f processor-seconds: %.2f processor-seconds per second of show\n",
        wall, cpu / hz, cpu / hz / wall
}'
