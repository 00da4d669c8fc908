#!/usr/bin/env bash
# End-to-end test of the demo's options under a private Xvfb server:
#   --window --size 1024x768 --from tick:1343: no question, a 1024 × 768
#     window that shows the Tunnel (its violet, red and blue alike, green
#     low) once the opening flash has faded; Escape ends it; the same with
#     --smooth (a picture every refresh);
#   --aa 8 where the server offers fewer samples: one line, the show goes on;
#   bad options: one line, exit code 2 at once (nothing started).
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

# tunnel_in_a_window [OPTION...]: the Tunnel in a 1024 × 768 window, with the options given too.
tunnel_in_a_window() {
    "$demo" --window --size 1024x768 --from tick:1343 "$@" 2>"$err" &
    local pid=$!
    local window
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    if wait_for_window "Start FullScreen?" 1 >/dev/null; then
        echo "FAIL: --window still asked the question"; kill $pid; return 1
    fi
    local size
    size=$(window_size "$window")
    [ "$size" = "1024x768" ] || { echo "FAIL: client area is $size, not 1024x768"; kill $pid; return 1; }
    # The window opens before the show is built and ticked up to its start
    # (a few seconds in a debug build); then the flash fades in 20 ticks.
    local r=0 g=0 b=0
    for _ in $(seq 60); do
        sleep 0.5
        expect_running $pid "in the Tunnel" || return 1
        mean_colour "$window"
        [ $((r + g + b)) -lt 30 ] || break
    done
    sleep 2
    mean_colour "$window"
    if [ $((r > 60 && b > 60 && g * 2 < r && (r - b) * (r - b) < 400)) -ne 1 ]; then
        echo "FAIL: the window's mean colour is $r $g $b, not the Tunnel's violet"
        kill $pid; return 1
    fi
    [ ! -s "$err" ] || { echo "FAIL: said something:"; cat "$err"; kill $pid; return 1; }
    end_show $pid escape "$window" || return 1
    echo "ok: --window --size 1024x768 --from tick:1343 $*: no question, 1024x768, the Tunnel (mean $r $g $b)"
}

samples_not_offered() {
    "$demo" --window --aa 8 2>"$err" &
    local pid=$!
    local window
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    sleep 1
    expect_running $pid "1 s into the show" || return 1
    expect_stderr "$err" "^demo: no window with 8 samples per pixel, drawing without anti-aliasing" ||
        { kill $pid; return 1; }
    end_show $pid escape "$window" || return 1
    echo "ok: --aa 8 without 8 samples: one line, the show went on"
}

bad_options() {
    local args
    for args in "--bogus" "--size 1024" "--aa 3" "--from 300" "--window --fullscreen" "--from"; do
        local status=0 start end
        start=$(date +%s%N)
        # shellcheck disable=SC2086
        "$demo" $args >"$E2E_TMP/stdout" 2>"$err" || status=$?
        end=$(date +%s%N)
        [ "$status" -eq 2 ] || { echo "FAIL: demo $args exited with $status, not 2"; return 1; }
        expect_stderr "$err" "^demo: " || return 1
        [ ! -s "$E2E_TMP/stdout" ] || { echo "FAIL: demo $args wrote to standard output"; return 1; }
        # Refused before the window system is touched: no window, no show built.
        [ $(((end - start) / 1000000)) -lt 500 ] || { echo "FAIL: demo $args took its time"; return 1; }
        echo "ok: demo $args: exit 2, $(cat "$err")"
    done
}

tunnel_in_a_window
tunnel_in_a_window --smooth
samples_not_offered
bad_options
