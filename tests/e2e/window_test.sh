#!/usr/bin/env bash
# End-to-end test of the real window under a private Xvfb server:
# start the demo, answer the full-screen question with No, find the 800 × 600
# client area titled "demo", then end the show with Escape (and, in a second
# run, with the close box) and check it exits with code 0 within a second.
# Usage: window_test.sh DEMO X11_CLOSE
set -euo pipefail
demo=$1
x11_close=$2

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

display_number=$((90 + RANDOM % 400))
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Waits up to $2 seconds for a window named exactly $1; prints its id.
wait_for_window() {
    for _ in $(seq $(($2 * 10))); do
        local id
        id=$(xwininfo -root -tree 2>/dev/null |
            awk -v name="\"$1\":" 'index($0, name) { print $1; exit }')
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

# Runs the demo, answers No, checks the window; then ends it with $1.
run_once() {
    local how=$1
    "$demo" 2>"$BASH_TMP/stderr" &
    local pid=$!

    local box
    box=$(wait_for_window "Start FullScreen?" 10) || { echo "FAIL: no question box"; kill $pid; return 1; }
    # Escape is the No button's key; the pointer gives the box the focus.
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + 10)) $((Y + 10))
    xdotool key Escape

    local window
    window=$(wait_for_window demo 20) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    local size
    size=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    [ "$size" = "800x600" ] || { echo "FAIL: client area is $size, not 800x600"; kill $pid; return 1; }
    sleep 1  # let the show run a little
    kill -0 $pid 2>/dev/null || { echo "FAIL: the demo ended by itself"; return 1; }

    local start end status=0
    start=$(date +%s%N)
    case $how in
        escape)
            eval "$(xdotool getwindowgeometry --shell "$window")"
            xdotool mousemove $((X + 400)) $((Y + 300))
            xdotool key Escape ;;
        close) "$x11_close" "$window" ;;
    esac
    for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    if kill -0 $pid 2>/dev/null; then
        echo "FAIL: still running 1.5 s after $how"; kill -9 $pid; return 1
    fi
    wait $pid || status=$?
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    [ "$status" -eq 0 ] || { echo "FAIL: exit code $status after $how"; cat "$BASH_TMP/stderr"; return 1; }
    [ "$ms" -le 1000 ] || { echo "FAIL: took $ms ms to end after $how"; return 1; }
    echo "ok: $how ended the show in $ms ms with exit code 0 (window $size)"
}

BASH_TMP=$(mktemp -d)
run_once escape
run_once close
rm -rf "$BASH_TMP"
