#!/usr/bin/env bash
# End-to-end faults of the real program: each run provokes one failure of
# the machine and checks that the show goes on, that one line on standard
# error says what failed, and that the show then ends cleanly with exit
# code 0 within a second (Escape, or SIGTERM where there is no window).
#   no X server at all            → runs unseen, without a busy core
#   X server without OpenGL (GLX) → runs unseen, without a busy core
#   no audio driver               → runs silently in its window
#   full screen, no 800 × 600 mode (Xvfb has only its own) → desktop full screen
#   window unmapped (no busy core meanwhile) and mapped again, resized to
#   1 × 1 and 3840 × 2160
# Usage: faults_test.sh DEMO X11_CLOSE
set -euo pipefail
demo=$1
X11_CLOSE=$2
source "$(dirname "$0")/lib.sh"
err=$E2E_TMP/stderr
runtime=$E2E_TMP/runtime  # a login session's runtime directory, with no Wayland in it
mkdir -m 700 "$runtime"

no_x_server() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
        "$demo" 2>"$err" &
    local pid=$!
    sleep 2
    expect_running $pid "2 s into the unseen show" || return 1
    expect_stderr "$err" "^demo: no display, the show runs unseen" || { kill $pid; return 1; }
    expect_idle $pid "in the unseen show" || { kill $pid; return 1; }
    end_show $pid term || return 1
    echo "ok: no X server: ran unseen ($IDLE_PERCENT % of a core), one line, SIGTERM ended it in $ENDED_MS ms"
}

no_opengl() {
    start_xvfb -extension GLX
    "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    sleep 2
    expect_running $pid "2 s into the unseen show" || return 1
    if wait_for_window demo 1 >/dev/null; then echo "FAIL: a window without OpenGL"; kill $pid; return 1; fi
    expect_stderr "$err" "^demo: cannot open the window" || { kill $pid; return 1; }
    expect_idle $pid "in the unseen show" || { kill $pid; return 1; }
    end_show $pid term || return 1
    echo "ok: no GLX: ran unseen ($IDLE_PERCENT % of a core), one line: $(cat "$err")"
}

no_audio() {
    start_xvfb
    SDL_AUDIODRIVER=no-such-driver "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    local window
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    sleep 1
    expect_running $pid "1 s into the silent show" || return 1
    # The music starts once the show is built, which a busy machine takes a while for.
    for _ in $(seq 100); do [ -s "$err" ] && break; sleep 0.1; done
    expect_stderr "$err" "^demo: no audio, the show plays silently" || { kill $pid; return 1; }
    end_show $pid escape "$window" || return 1
    echo "ok: no audio: played silently, one line, Escape ended it in $ENDED_MS ms"
}

desktop_full_screen() {
    start_xvfb
    "$demo" 2>"$err" &
    local pid=$!
    answer_question yes || { kill $pid; return 1; }
    local window size
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    sleep 1
    size=$(window_size "$window")
    [ "$size" = "1024x768" ] || { echo "FAIL: full-screen window is $size, not the whole 1024x768 screen"; kill $pid; return 1; }
    expect_running $pid "1 s into the full-screen show" || return 1
    expect_stderr "$err" "^demo: no 800x600 display mode, using desktop full screen" || { kill $pid; return 1; }
    end_show $pid escape "$window" || return 1
    size=$(window_size root)
    [ "$size" = "1024x768" ] || { echo "FAIL: the screen is $size after the show"; return 1; }
    echo "ok: full screen without an 800x600 mode: desktop full screen, Escape ended it in $ENDED_MS ms"
}

window_events() {
    start_xvfb
    "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    local window
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    sleep 0.5
    xdotool windowunmap "$window"
    sleep 1
    expect_running $pid "while unmapped" || return 1
    expect_idle $pid "while unmapped" || { kill $pid; return 1; }
    xdotool windowmap "$window"
    sleep 0.5
    local size
    for size in "1 1" "3840 2160" "800 600"; do
        # shellcheck disable=SC2086
        xdotool windowsize "$window" $size
        sleep 1
        expect_running $pid "at $size" || return 1
        [ "$(window_size "$window")" = "${size/ /x}" ] || { echo "FAIL: window is $(window_size "$window"), not ${size/ /x}"; kill $pid; return 1; }
    done
    [ ! -s "$err" ] || { echo "FAIL: unexpected standard error:"; cat "$err"; kill $pid; return 1; }
    end_show $pid escape "$window" || return 1
    echo "ok: unmapped ($IDLE_PERCENT % of a core), mapped, 1x1, 3840x2160, 800x600: still playing; Escape ended it in $ENDED_MS ms"
}

lost_x_server() {
    start_xvfb
    "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    wait_for_window demo 20 >/dev/null || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    sleep 1
    local display=$DISPLAY start end code=0
    stop_xvfb
    start=$(date +%s%N)
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    if kill -0 $pid 2>/dev/null; then echo "FAIL: still running 1.5 s after the X server went"; kill -9 $pid; return 1; fi
    wait $pid || code=$?
    end=$(date +%s%N)
    [ $code -eq 1 ] || { echo "FAIL: exit code $code after the X server went, not 1"; return 1; }
    expect_stderr "$err" "^demo: the display $display went away; the show ends$" || return 1
    echo "ok: X server gone: exit code 1 after $(((end - start) / 1000000)) ms, one line: $(cat "$err")"
}

status=0
for fault in no_x_server no_opengl no_audio desktop_full_screen window_events lost_x_server; do
    $fault || status=1
done
exit $status
