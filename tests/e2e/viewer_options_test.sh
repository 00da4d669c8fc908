#!/usr/bin/env bash
# End-to-end test of the demo's options under a private Xvfb server:
#   --window --size 1024x768 --from tick:1343: no question, a 1024 × 768
#     window that shows the Tunnel (its violet, red and blue alike, green
#     low) once the opening flash has faded; Escape ends it; the same with
#     --smooth (a picture every refresh), with --renderer gles (an OpenGL ES 3
#     context on the X server), and with both;
#   --aa 8 where the server offers fewer samples: the most it offers below
#     8, one line saying so, the show goes on; asking for that many says nothing;
#   bad options: one line, exit code 2, the X server never reached (nothing
#     started).
# Usage: viewer_options_test.sh DEMO X11_CLOSE
set -euo pipefail
demo=$1
X11_CLOSE=$2
source "$(dirname "$0")/lib.sh"
command -v import >/dev/null || { echo "FAIL: ImageMagick's import is not installed"; exit 1; }
err=$E2E_TMP/stderr
start_xvfb

# mean_colour WINDOW: sets r, g and b (0..255) to the window's mean colour.
mean_colour() {
    import -window "$1" "$E2E_TMP/shot.png"
    local mean
    mean=$(convert "$E2E_TMP/shot.png" -resize 1x1\! \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
    read -r r g b <<<"$mean"
}

# shows_tunnel WINDOW: the window's mean colour is the Tunnel's violet (red
# and blue alike, green low); sets r, g and b.
shows_tunnel() {
    mean_colour "$1" || return 1
    [ $((r > 60 && b > 60 && g * 2 < r && (r - b) * (r - b) < 400)) -eq 1 ]
}

# tunnel_in_a_window [OPTION...]: the Tunnel in a window, with the options given.
tunnel_in_a_window() {
    local r="?" g="?" b="?"  # the window's mean colour, set by shows_tunnel
    "$demo" --window --size 1024x768 --from tick:1343 "$@" 2>"$err" &
    local pid=$!
    local window
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    # The question would come before the window.
    no_window "Start FullScreen?" || { echo "FAIL: --window still asked the question"; kill $pid; return 1; }
    local size
    size=$(window_size "$window")
    [ "$size" = "1024x768" ] || { echo "FAIL: client area is $size, not 1024x768"; kill $pid; return 1; }
    # The window opens before the show is built and ticked up to its start;
    # then the opening flash fades in 20 ticks, and the Tunnel shows.
    wait_show_started $pid || { kill $pid; return 1; }
    if ! wait_until "$E2E_WAIT" shows_tunnel "$window"; then
        echo "FAIL: the window's mean colour stayed off the Tunnel's violet for $E2E_WAIT s; last $r $g $b"
        kill $pid; return 1
    fi
    expect_running $pid "in the Tunnel" || return 1
    [ ! -s "$err" ] || { echo "FAIL: said something:"; cat "$err"; kill $pid; return 1; }
    end_show $pid escape "$window" || return
    echo "ok: --window --size 1024x768 --from tick:1343${*:+ $*}: no question, 1024x768, the Tunnel (mean $r $g $b)"
}

samples_not_offered() {
    "$demo" --window --aa 8 2>"$err" &
    local pid=$!
    local window
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    # The line comes with the window, before the show is built.
    wait_show_started $pid || { kill $pid; return 1; }
    expect_running $pid "once the show started" || return 1
    # The next lower count the server offers, not none.
    local pattern='^demo: the window has [2-7] samples per pixel, not 8: as many as the driver offers$'
    expect_stderr "$err" "$pattern" || { kill $pid; return 1; }
    end_show $pid escape "$window" || return
    local got
    got=$(sed -E 's/^demo: the window has ([0-9]) .*/\1/' "$err")
    # That many the driver offers: asked for, said nothing of.
    local status=0
    "$demo" --window --aa "$got" --from tick:5070 2>"$err" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: --aa $got exited with $status"; return 1; }
    [ ! -s "$err" ] || { echo "FAIL: --aa $got, which the driver offers, said:"; cat "$err"; return 1; }
    echo "ok: --aa 8 without 8 samples: $got, one line, the show went on; --aa $got: nothing said"
}

# connected PID: the X server's audit log has a connection from PID.
connected() { grep -q "connected from .* pid=$1 )" "$XVFB_LOG"; }

bad_options() {
    # A server that logs every client it takes, with its process id.
    XVFB_LOG=$E2E_TMP/xvfb.log
    start_xvfb -audit 4
    xwininfo -root >/dev/null &
    local marker=$!
    wait $marker
    connected $marker || { echo "FAIL: Xvfb -audit 4 does not log its clients:"; cat "$XVFB_LOG"; return 1; }
    local args
    for args in "--bogus" "--size 1024" "--aa 3" "--from 300" "--window --fullscreen" "--from" \
        "--renderer gles3"; do
        local status=0 pid
        # shellcheck disable=SC2086
        "$demo" $args >"$E2E_TMP/stdout" 2>"$err" &
        pid=$!
        wait $pid || status=$?
        [ "$status" -eq 2 ] || { echo "FAIL: demo $args exited with $status, not 2"; return 1; }
        expect_stderr "$err" "^demo: " || return 1
        [ ! -s "$E2E_TMP/stdout" ] || { echo "FAIL: demo $args wrote to standard output"; return 1; }
        # Refused before the window system is touched (so before any window or
        # show): the server never heard of it. A client is logged before it
        # has its connection, so before it could go on.
        ! connected $pid || { echo "FAIL: demo $args connected to the X server"; return 1; }
        echo "ok: demo $args: exit 2, never connected to the X server, $(cat "$err")"
    done
}

retried tunnel_in_a_window
retried tunnel_in_a_window --smooth
retried tunnel_in_a_window --renderer gles
retried tunnel_in_a_window --smooth --renderer gles
retried samples_not_offered
bad_options
