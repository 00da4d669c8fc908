# twm for the Windows tests, sourced by scripts/test-windows.sh and
# tests/windows/window_test.sh: without a window manager Wine takes two
# seconds over every DestroyWindow, and twm places the windows the
# end-to-end test looks at. twm can fail to start (its default fonts come
# with xfonts-75dpi/100dpi: tests/windows/twmrc names "fixed") or end
# later; both are said in a "FAIL: ..." line with twm's own words, and the
# caller stops.
#   start_twm LOG [TWMRC]   starts twm on DISPLAY with TWMRC (default
#                           tests/windows/twmrc), its messages to LOG; sets
#                           TWM_PID; returns once twm manages the screen,
#                           fails as soon as twm has ended
#   twm_running             twm still runs and manages the screen
# twm runs in the locale TWM_LOCALE (default C: its font sets then need
# Latin-1 fonts only; in a UTF-8 locale the fonts of every character set are
# looked for, and twm's default font set cannot be made from xfonts-base).
# Waits poll for their condition up to TWM_WAIT seconds (default 120).

TWM_RC=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/twmrc
TWM_WAIT=${TWM_WAIT:-120}
TWM_PID=""
TWM_LOG=/dev/null

# twm_manages: twm's icon manager is in a frame of twm's making, as every
# window is once a window manager has the screen.
twm_manages() {
    local id parent root
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"TWM Icon Manager"/ { print $1; exit }')
    [ -n "$id" ] || return 1
    root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4; exit }')
    parent=$(xwininfo -id "$id" -tree 2>/dev/null | awk '/Parent window id:/ { print $4; exit }')
    [ -n "$parent" ] && [ "$parent" != "$root" ]
}

twm_said() {
    if [ -s "$TWM_LOG" ]; then sed 's/^/    /' "$TWM_LOG"; else echo "    (nothing)"; fi
}

start_twm() {
    TWM_LOG=$1
    local rc=${2:-$TWM_RC}
    command -v twm >/dev/null || { echo "FAIL: twm is not installed (bash scripts/setup-windows.sh)"; return 1; }
    LC_ALL=${TWM_LOCALE:-C} twm -f "$rc" >"$TWM_LOG" 2>&1 &
    TWM_PID=$!
    local end=$((SECONDS + TWM_WAIT))
    until twm_manages; do
        if ! kill -0 "$TWM_PID" 2>/dev/null; then
            echo "FAIL: twm, the window manager of the Windows tests, ended at once; it said:"
            twm_said
            return 1
        fi
        if [ "$SECONDS" -ge "$end" ]; then
            echo "FAIL: twm did not take the screen within $TWM_WAIT s; it said:"
            twm_said
            return 1
        fi
        sleep 0.1
    done
}

twm_running() {
    if [ -n "$TWM_PID" ] && kill -0 "$TWM_PID" 2>/dev/null && twm_manages; then return 0; fi
    echo "FAIL: twm, the window manager of the Windows tests, is no longer running; it said:"
    twm_said
    return 1
}
