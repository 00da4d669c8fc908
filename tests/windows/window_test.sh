#!/usr/bin/env bash
# End-to-end test of demo.exe under Wine, on the X server of DISPLAY (the
# Windows stage's Xvfb with twm) or, without one, on a private Xvfb server
# with twm and a private Wine prefix (one prefix serves one X server: its
# desktop process lives on the first). Without a window manager Wine takes
# two seconds over every DestroyWindow.
#   No:  the 800 × 600 client area titled "demo" shows the first effect (dark
#        grey background, the orange tube at the left); Escape ends the show
#        with exit code 0.
#   Yes: Xvfb cannot switch modes, so the show plays in a pop-up over the
#        whole desktop, says so in one line, and still shows the first effect.
#   --window --aa 4: no question; the 800 × 600 window shows the first
#        effect, and says at most one line of its samples: fewer than 4, or
#        none (drawing without anti-aliasing).
# Answered No or Yes (one sample per pixel) it says nothing of samples.
# Every run must say nothing on standard error but lines of its own
# ("demo: ..."). Screenshots are kept in OUTPUT_DIR.
# Usage: window_test.sh WINE_RUN DEMO_EXE OUTPUT_DIR
set -euo pipefail
wine_run=$1
demo=$2
out=$3
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/twm.sh"
mkdir -p "$out"
if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
    export WINEPREFIX=$E2E_TMP/wineprefix
    trap 'WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null; [ -z "$TWM_PID" ] || kill $TWM_PID 2>/dev/null || true; cleanup_e2e' EXIT
    start_twm "$E2E_TMP/twm.log" || exit 1
fi

# shows_first_effect PNG: dark grey (76, 76, 76) in the top right corner and
# the orange (170, 76, 0) tube over much of the left quarter.
shows_first_effect() {
    local grey orange
    grey=$(convert "$1" -crop 40x20+750+5 -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:)
    orange=$(convert "$1" -crop 200x600+0+0 -fx '(r>0.55 && g>0.2 && g<0.6 && b<0.3)' \
        -format '%[fx:mean]' info:)
    awk -v grey="$grey" -v orange="$orange" 'BEGIN {
        split(grey, c, " ")
        for (i = 1; i <= 3; i++) if (c[i] < 0.2 || c[i] > 0.4 || c[i] != c[1]) exit 1
        exit !(orange > 0.3) }'
}

# screenshot_until_first_effect WINDOW PNG: the window's picture, taken until
# it shows the first effect (the white fade-in comes first); E2E_WAIT s at most.
screenshot_until_first_effect() {
    local end=$((SECONDS + E2E_WAIT))
    until import -window "$1" "$2" 2>/dev/null && shows_first_effect "$2"; do
        if [ "$SECONDS" -ge "$end" ]; then
            echo "FAIL: the window did not show the first effect in $E2E_WAIT s; last picture: $2"
            return 1
        fi
        sleep 0.5
    done
}

# press WINDOW KEY: the key to the window once it can take the focus (a
# window is found by name a moment before it is mapped).
press() {
    local end=$((SECONDS + E2E_WAIT))
    until xdotool windowfocus --sync "$1" key "$2" 2>/dev/null; do
        [ "$SECONDS" -lt "$end" ] || { echo "FAIL: window $1 did not take the focus for $2 in $E2E_WAIT s"; return 1; }
        sleep 0.1
    done
}

# escape_ends PID WINDOW: Escape to the window ends the show (within E2E_WAIT
# s) with exit code 0, having said nothing on stderr but lines of its own.
escape_ends() {
    local pid=$1
    press "$2" Escape || { kill $pid; return 1; }
    local end=$((SECONDS + E2E_WAIT))
    while kill -0 $pid 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "FAIL: still running $E2E_WAIT s after Escape"; kill $pid; return 1; fi
    local status=0
    wait $pid || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: exit code $status after Escape"; cat "$E2E_TMP/stderr"; return 1; }
    if grep -v '^demo: ' "$E2E_TMP/stderr"; then echo "FAIL: lines on stderr not the demo's"; return 1; fi
}

# run_once no|yes
run_once() {
    local answer=$1
    "$wine_run" "$demo" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
    local pid=$!
    local box
    box=$(wait_for_window "Start FullScreen?") || { echo "FAIL: no question box in $E2E_WAIT s"; kill $pid; return 1; }
    press "$box" "${answer:0:1}" || { kill $pid; return 1; }
    local window size expected=800x600
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    [ "$answer" = yes ] && expected=$(window_size root)
    size=$(window_size "$window")
    [ "$size" = "$expected" ] || { echo "FAIL: client area is $size, not $expected"; kill $pid; return 1; }
    screenshot_until_first_effect "$window" "$out/answer_$answer.png" || { kill $pid; return 1; }
    expect_running $pid "while showing the first effect" || return 1
    local start=$SECONDS
    escape_ends $pid "$window" || return 1
    if [ "$answer" = yes ] && [ "$size" != 800x600 ] &&
        ! grep -q '^demo: cannot switch the display to 800x600x32' "$E2E_TMP/stderr"; then
        echo "FAIL: full screen over the desktop without saying why"; return 1
    fi
    if grep 'per pixel' "$E2E_TMP/stderr"; then echo "FAIL: one sample asked, yet samples spoken of"; return 1; fi
    echo "ok: answered $answer, $size client area showed the first effect ($out/answer_$answer.png)," \
        "Escape ended it in $((SECONDS - start)) s with exit code 0; stderr:"
    sed 's/^/    /' "$E2E_TMP/stderr"
}

# samples_line STDERR: the line of a window asked for with 4 samples per
# pixel, if any; fails on two or on another wording.
samples_line() {
    local lines
    lines=$(grep 'samples\? per pixel' "$1" || true)
    [ -z "$lines" ] && return 0
    [ "$(printf '%s\n' "$lines" | wc -l)" -eq 1 ] &&
        grep -Eq '^demo: (the window has [23] samples per pixel, not 4: as many as the driver offers|no window with 4 samples per pixel, drawing without anti-aliasing: .+)$' <<<"$lines" &&
        return 0
    echo "FAIL: not one line of the window's samples:"
    printf '%s\n' "$lines"
    return 1
}

run_antialiased() {
    "$wine_run" "$demo" --window --aa 4 >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
    local pid=$!
    local window size
    window=$(wait_for_window demo) || { echo "FAIL: no window titled demo"; kill $pid; return 1; }
    size=$(window_size "$window")
    [ "$size" = 800x600 ] || { echo "FAIL: client area is $size, not 800x600"; kill $pid; return 1; }
    screenshot_until_first_effect "$window" "$out/aa_4.png" || { kill $pid; return 1; }
    expect_running $pid "while showing the first effect" || return 1
    escape_ends $pid "$window" || return 1
    samples_line "$E2E_TMP/stderr" || return 1
    echo "ok: --window --aa 4 showed the first effect ($out/aa_4.png), exit code 0; stderr:"
    sed 's/^/    /' "$E2E_TMP/stderr"
}

run_once no
run_once yes
run_antialiased
