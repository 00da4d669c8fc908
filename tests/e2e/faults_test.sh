#!/usr/bin/env bash
# End-to-end faults of the real program: each run provokes one failure of
# the machine and checks that the show goes on, that one line on standard
# error says what failed, and that the show, once it plays, ends cleanly
# with exit code 0 within a second (Escape, or SIGTERM where there is no
# window; the second stretched on a busy machine: lib.sh).
#   no X server at all            → runs unseen, without a busy core
#   X server without OpenGL (GLX) → runs unseen, without a busy core
#   no audio driver               → runs silently in its window
#   full screen, no 800 × 600 mode (Xvfb has only its own) → desktop full screen
#   window unmapped (no busy core meanwhile) and mapped again, resized to
#   1 × 1 and 3840 × 2160
#   X server gone                 → one line, exit code 1
# Usage: faults_test.sh DEMO X11_CLOSE
set -euo pipefail
demo=$1
X11_CLOSE=$2
source "$(dirname "$0")/lib.sh"
err=$E2E_TMP/stderr
runtime=$E2E_TMP/runtime  # a login session's runtime directory, with no Wayland in it
mkdir -m 700 "$runtime"
not_running() { ! kill -0 "$1" 2>/dev/null; }

no_x_server() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
        "$demo" 2>"$err" &
    local pid=$!
    wait_show_started $pid || { kill $pid; return 1; }
    expect_running $pid "once the unseen show started" || return 1
    expect_stderr "$err" "^demo: no display, the show runs unseen" || { kill $pid; return 1; }
    expect_idle $pid "in the unseen show" || { kill $pid; return 1; }
    end_show $pid term || return
    echo "ok: no X server: ran unseen ($IDLE_PERCENT % of a core), one line, SIGTERM ended it in $ENDED_MS ms"
}

no_opengl() {
    start_xvfb -extension GLX
    "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    # The window is tried before the show is built: none can come after.
    wait_show_started $pid || { kill $pid; return 1; }
    expect_running $pid "once the unseen show started" || return 1
    no_window demo || { echo "FAIL: a window without OpenGL"; kill $pid; return 1; }
    expect_stderr "$err" "^demo: cannot open the window" || { kill $pid; return 1; }
    expect_idle $pid "in the unseen show" || { kill $pid; return 1; }
    end_show $pid term || return
    echo "ok: no GLX: ran unseen ($IDLE_PERCENT % of a core), one line: $(cat "$err")"
}

# picture_of WINDOW: a digest of the window's pixels.
picture_of() { import -window "$1" -depth 8 rgb:- 2>/dev/null | sha1sum; }
picture_differs() { [ "$(picture_of "$1")" != "$2" ]; }

no_audio() {
    start_xvfb
    SDL_AUDIODRIVER=no-such-driver "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    local window
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    # The music starts, and fails, once the show is built: the line says the show plays.
    wait_until "$E2E_WAIT" test -s "$err" || { echo "FAIL: nothing said in $E2E_WAIT s"; kill $pid; return 1; }
    expect_running $pid "once the silent show started" || return 1
    expect_stderr "$err" "^demo: no audio, the show plays silently" || { kill $pid; return 1; }
    # A stall, the demo held still for a second (twenty ticks), starts the
    # music again where the show is; the first picture after it comes after
    # that start. Still the one line.
    kill -STOP $pid
    local held
    held=$(picture_of "$window")
    sleep 1  # the stall itself
    kill -CONT $pid
    wait_until "$E2E_WAIT" picture_differs "$window" "$held" ||
        { echo "FAIL: no new picture within $E2E_WAIT s of the stall"; kill $pid; return 1; }
    expect_stderr "$err" "^demo: no audio, the show plays silently" || { kill $pid; return 1; }
    end_show $pid escape "$window" || return
    echo "ok: no audio: played silently, one line, also after a stall; Escape ended it in $ENDED_MS ms"
}

desktop_full_screen() {
    start_xvfb
    "$demo" 2>"$err" &
    local pid=$!
    answer_question yes || { kill $pid; return 1; }
    local window size
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    wait_show_started $pid || { kill $pid; return 1; }
    size=$(window_size "$window")
    [ "$size" = "1024x768" ] || { echo "FAIL: full-screen window is $size, not the whole 1024x768 screen"; kill $pid; return 1; }
    expect_running $pid "once the full-screen show started" || return 1
    expect_stderr "$err" "^demo: no 800x600 display mode, using desktop full screen" || { kill $pid; return 1; }
    end_show $pid escape "$window" || return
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
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    wait_show_started $pid || { kill $pid; return 1; }
    xdotool windowunmap --sync "$window"
    expect_running $pid "while unmapped" || return 1
    expect_idle $pid "while unmapped" || { kill $pid; return 1; }
    xdotool windowmap --sync "$window"
    local size
    for size in 1x1 3840x2160 800x600; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        wait_until "$E2E_WAIT" has_size "$window" "$size" ||
            { echo "FAIL: window is $(window_size "$window"), not $size"; kill $pid; return 1; }
        expect_running $pid "at $size" || return 1
    done
    [ ! -s "$err" ] || { echo "FAIL: unexpected standard error:"; cat "$err"; kill $pid; return 1; }
    end_show $pid escape "$window" || return
    echo "ok: unmapped ($IDLE_PERCENT % of a core), mapped, 1x1, 3840x2160, 800x600: still playing; Escape ended it in $ENDED_MS ms"
}

lost_x_server() {
    start_xvfb
    "$demo" 2>"$err" &
    local pid=$!
    answer_question no || { kill $pid; return 1; }
    wait_for_window demo >/dev/null || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    wait_show_started $pid || { kill $pid; return 1; }
    local display=$DISPLAY start end code=0
    stop_xvfb
    start=$(date +%s%N)
    wait_until "$E2E_WAIT" not_running $pid
    if ! not_running $pid; then echo "FAIL: still running $E2E_WAIT s after the X server went"; kill -9 $pid; return 1; fi
    wait $pid || code=$?
    end=$(date +%s%N)
    [ $code -eq 1 ] || { echo "FAIL: exit code $code after the X server went, not 1"; return 1; }
    expect_stderr "$err" "^demo: the display $display went away; the show ends$" || return 1
    echo "ok: X server gone: exit code 1 after $(((end - start) / 1000000)) ms, one line: $(cat "$err")"
}

status=0
for fault in no_x_server no_opengl no_audio desktop_full_screen window_events lost_x_server; do
    retried $fault || status=1
done
exit $status
