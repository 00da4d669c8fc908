#!/usr/bin/env bash
# The real show, whole, under Xvfb on a starved CPU: the demo pinned to one
# core that a busy process shares with it, and stopped for five seconds in
# the middle (SIGSTOP, SIGCONT). It must still end by itself with exit code
# 0 within half a second of the show's length (248.724 s for the six
# effects; SHOW_LENGTH prints it) after the show started: no earlier, and no
# later than half a second stretched by how busy the machine's cores are
# at the end (tests/support/slowdown.sh), as the last tick and the exit
# wait for a core like everything else, or by how long the demo itself
# waited for its core then, if that says more: the half second is for a
# core shared with the busy loop alone, where the demo waits about as long
# as it runs; other work the kernel puts on that core makes it wait longer.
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

give_up=$((SECONDS + E2E_WAIT))
until [ -e "$audio" ] || [ "$SECONDS" -ge "$give_up" ]; do sleep 0.01; done
[ -e "$audio" ] || { echo "FAIL: the music did not start within $E2E_WAIT s"; kill $pid; exit 1; }
start=$(date +%s%N)
echo "show started; pinned to core $core with a busy loop"

now_ms() { echo $((($(date +%s%N) - start) / 1000000)); }
while [ "$(now_ms)" -lt $((length / 2)) ]; do sleep 0.1; done
kill -STOP $pid
sleep 5
kill -CONT $pid
echo "stopped for 5 s half-way"

# The demo's main thread (the ticks, the pictures' calls, the exit): its
# time on a core and waiting for one, in ns.
demo_times() {
    local times
    times=$(cat /proc/$pid/schedstat 2>/dev/null) || times="0 0"
    echo "${times% *}"
}
while [ "$(now_ms)" -lt $((length - 5000)) ]; do sleep 0.1; done
slowdown_start
read -r run0 wait0 <<<"$(demo_times)"
run1=$run0 wait1=$wait0
while kill -0 $pid 2>/dev/null && [ "$(now_ms)" -lt $((length + 30000)) ]; do
    read -r run wait <<<"$(demo_times)"
    [ "$run" -gt 0 ] && run1=$run wait1=$wait  # the last reading before it ended
    sleep 0.01
done
ms=$(now_ms)
slowdown_stop
if kill -0 $pid 2>/dev/null; then echo "FAIL: still running 30 s after the show's end"; kill -9 $pid; exit 1; fi
status=0
wait $pid || status=$?
echo "show lasted $ms ms ($length expected), exit code $status"
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status"; cat "$E2E_TMP/stderr"; exit 1; }
off=$((ms - length))
late=$(stretched_ms 500)
# Waited as long as it ran: the busy loop alone, the half second as it is.
ran=$((run1 - run0)) waited=$((wait1 - wait0))
if [ "$ran" -gt 0 ]; then
    own=$((500 * (ran + waited) / (2 * ran)))
    [ "$own" -le "$late" ] || late=$own
fi
echo "the demo's last 5 s: ran $((ran / 1000000)) ms, waited $((waited / 1000000)) ms for its core; allowed $late ms late"
[ "$off" -ge -500 ] || { echo "FAIL: ended $((-off)) ms before the show's length"; exit 1; }
[ "$off" -le "$late" ] || { echo "FAIL: ended $off ms after the show's length, more than $late ms"; exit 1; }
echo "ok: ended $off ms from $length ms (allowed -500 to $late ms)"
