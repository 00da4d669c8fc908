#!/usr/bin/env bash
# The real show, whole, under Xvfb on a starved CPU: the demo pinned to one
# core that a busy process shares with it, and stopped for five seconds in
# the middle (SIGSTOP, SIGCONT). It must still end by itself with exit code
# 0 within half a second of the show's length (248.724 s for the six
# effects; SHOW_LENGTH prints it) after the show started.
# The show starts when the music does: SDL's disk audio driver creates its
# output file at that moment.
# Usage: starved_show_test.sh DEMO SHOW_LENGTH
set -euo pipefail
demo=$1
length=$("$2")  # milliseconds
X11_CLOSE=""
if [ "$length" -lt 20000 ]; then
    echo "SKIP: the running order holds a show of $length ms"
    exit 77
fi
source "$(dirname "$0")/lib.sh"
command -v taskset >/dev/null || { echo "FAIL: taskset is not installed"; exit 1; }
start_xvfb

core=$(taskset -pc $$ | awk -F': ' '{split($2, a, "[,-]"); print a[1]}')
taskset -c "$core" bash -c 'while :; do :; done' &
busy=$!
trap 'kill $busy 2>/dev/null || true; cleanup_e2e' EXIT

audio=$E2E_TMP/audio.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio taskset -c "$core" "$demo" 2>"$E2E_TMP/stderr" &
pid=$!
answer_question no || { kill $pid; exit 1; }

for _ in $(seq 6000); do [ -e "$audio" ] && break; sleep 0.01; done
[ -e "$audio" ] || { echo "FAIL: the music did not start within 60 s"; kill $pid; exit 1; }
start=$(date +%s%N)
echo "show started; pinned to core $core with a busy loop"

now_ms() { echo $((($(date +%s%N) - start) / 1000000)); }
while [ "$(now_ms)" -lt $((length / 2)) ]; do sleep 0.1; done
kill -STOP $pid
sleep 5
kill -CONT $pid
echo "stopped for 5 s half-way"

while kill -0 $pid 2>/dev/null && [ "$(now_ms)" -lt $((length + 30000)) ]; do sleep 0.01; done
ms=$(now_ms)
if kill -0 $pid 2>/dev/null; then echo "FAIL: still running 30 s after the show's end"; kill -9 $pid; exit 1; fi
status=0
wait $pid || status=$?
echo "show lasted $ms ms ($length expected), exit code $status"
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status"; cat "$E2E_TMP/stderr"; exit 1; }
off=$((ms - length))
[ ${off#-} -le 500 ] || { echo "FAIL: ended $off ms away from the show's length"; exit 1; }
echo "ok: ended $off ms from $length ms"
