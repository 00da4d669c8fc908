#!/usr/bin/env bash
# End-to-end test of the real window under a private Xvfb server:
# start the demo, answer the full-screen question with No, find the 800 × 600
# client area titled "demo", then end the show with Escape (and, in a second
# run, with the close box) and check it exits with code 0 within a second.
# Usage: window_test.sh DEMO X11_CLOSE
set -euo pipefail
demo=$1
X11_CLOSE=$2
source "$(dirname "$0")/lib.sh"
start_xvfb

# Runs the demo, answers No, checks the window; then ends it with $1.
run_once() {
    local how=$1
    "$demo" 2>"$E2E_TMP/stderr" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    local window
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    local size
    size=$(window_size "$window")
    [ "$size" = "800x600" ] || { echo "FAIL: client area is $size, not 800x600"; kill $pid; return 1; }
    sleep 1  # let the show run a little
    expect_running $pid "1 s into the show" || return 1
    end_show $pid "$how" "$window" || { cat "$E2E_TMP/stderr"; return 1; }
    echo "ok: $how ended the show in $ENDED_MS ms with exit code 0 (window $size)"
}

run_once escape
run_once close
