#!/usr/bin/env bash
# End-to-end test of the real window under a private Xvfb server:
# start the demo, answer the full-screen question with No, find the 800 × 600
# client area titled "demo", then end the show with Escape (and, in a second
# run, with the close box) once the show plays, and check it exits with
# code 0 within a second (stretched on a busy machine: lib.sh).
# SIGINT and SIGTERM while the question is still up end the program as
# fast: the question closes, no window opens, the screen stays as it was.
# Usage: window_test.sh DEMO X11_CLOSE
set -euo pipefail
demo=$1
X11_CLOSE=$2
source "$(dirname "$0")/lib.sh"
start_xvfb

# Runs the demo, answers No, checks the window; then, once the show plays,
# ends it with $1.
run_once() {
    local how=$1
    "$demo" 2>"$E2E_TMP/stderr" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    local window
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    local size
    size=$(window_size "$window")
    [ "$size" = "800x600" ] || { echo "FAIL: client area is $size, not 800x600"; kill $pid; return 1; }
    wait_show_started $pid || { kill $pid; return 1; }
    expect_running $pid "once the show started" || return 1
    end_show $pid "$how" "$window" || { local late=$?; cat "$E2E_TMP/stderr"; return $late; }
    echo "ok: $how ended the show in $ENDED_MS ms (at most $ENDED_LIMIT_MS) with exit code 0 (window $size)"
}

# Sends SIGINT or SIGTERM ($1) while the question is showing.
signal_during_question() {
    local sig=$1
    # A script's background job ignores SIGINT unless told otherwise.
    env --default-signal=INT,TERM "$demo" 2>"$E2E_TMP/stderr" &
    local pid=$!
    local box
    if ! box=$(wait_for_question); then
        echo "$box ($(ps -o stat= -p $pid 2>/dev/null || echo gone)); standard error:"
        cat "$E2E_TMP/stderr"
        kill $pid
        return 1
    fi
    end_show $pid "$sig" || { local late=$?; cat "$E2E_TMP/stderr"; return $late; }
    # The program is gone; the server takes its windows with its connection.
    wait_gone "Start FullScreen?" || { echo "FAIL: the question stays on the screen after SIG${sig^^}"; return 1; }
    no_window demo || { echo "FAIL: a window opened after SIG${sig^^}"; return 1; }
    [ "$(window_size root)" = "1024x768" ] || { echo "FAIL: the screen is $(window_size root) after SIG${sig^^}"; return 1; }
    [ ! -s "$E2E_TMP/stderr" ] || { echo "FAIL: unexpected standard error:"; cat "$E2E_TMP/stderr"; return 1; }
    echo "ok: SIG${sig^^} during the question ended the program in $ENDED_MS ms (at most $ENDED_LIMIT_MS) with exit code 0; the question closed, no window"
}

retried run_once escape
retried run_once close
retried signal_during_question int
retried signal_during_question term
