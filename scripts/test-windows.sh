#!/usr/bin/env bash
# The Windows stage of CI: toolchain, Wine and libxmp (scripts/setup-windows.sh),
# the cross build, every Windows test under Wine (unit and GL tests, the
# backend's window tests on an Xvfb server with twm, which must be running
# from before the tests to after them, the end-to-end test and the frame
# comparison with the Linux build's demo-capture) and the zip.
# Prints the time of each step. The Linux debug build's demo-capture and
# render-music, which the comparisons run, are built first if they are not
# there. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
step_start=$SECONDS
times=()
step() {  # NAME: closes the step before it
    times+=("$(printf '%-28s %4d s' "$current" $((SECONDS - step_start)))")
    current=$1
    step_start=$SECONDS
    echo "=== windows: $1 ==="
}
current=start
stage_start=$SECONDS

step "toolchain, Wine, libxmp"
bash scripts/setup-windows.sh

# Without its preloader Wine maps the heap where it is, and about one
# program in 4,000 then finds Wine's fixed areas taken (the heap's random
# place reaching 0x7ffe0000) and ends with status 1, printing nothing.
if [ ! -e /usr/lib/wine/wine64-preloader ]; then
    echo "FAIL: /usr/lib/wine/wine64-preloader is missing (package wine64-preloader)" >&2
    exit 1
fi

step "Linux demo-capture, render-music"
if [ ! -x build/debug/demo-capture ] || [ ! -x build/debug/tools/render-music ]; then
    cmake --preset debug >/dev/null
    cmake --build --preset debug -j "$jobs" --target demo-capture render-music
fi

# One X server for the whole stage, with a window manager (without one,
# every DestroyWindow under Wine takes two seconds, and the tests' windows
# are not placed as they expect): the stage stops if twm does not take the
# screen, and fails if it is gone once the tests are done
# (tests/windows/twm.sh). The server never resets (-noreset), so that no
# client connecting as the last one leaves is turned away.
step "Xvfb, twm and Wine prefix"
source tests/windows/twm.sh
# A Wine prefix of this checkout's own, so that stages of two checkouts can
# run at once: a prefix's desktop process lives on the X server of its first
# window, and the stage ends the prefix's wineserver when done
# (wineserver -k), which would take another stage's programs with it.
checkout=$(pwd -P | cksum | cut -d ' ' -f 1)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/demo/wineprefix-$checkout}
number_file=$(mktemp)
wm_log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
finish() {
    [ -z "$TWM_PID" ] || kill "$TWM_PID" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$number_file" "$wm_log"
    /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap finish EXIT
wait_end=$((SECONDS + 120))
until [ -s "$number_file" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$SECONDS" -ge "$wait_end" ]; then
        echo "FAIL: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$number_file")"
start_twm "$wm_log" >&2 || exit 1
echo "Xvfb on $DISPLAY, twm $TWM_PID managing it"
cmake/wine-run.sh cmd /c exit >/dev/null 2>&1 || true  # the prefix, once, and its wineserver

step "cross build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

step "tests under Wine"
tests_status=0
ctest --preset windows -j "$jobs" --no-tests=error || tests_status=$?
# Tests that ran without their window manager are not to be trusted, passed or not.
twm_running >&2 || exit 1
[ "$tests_status" -eq 0 ] || exit "$tests_status"

step "package"
cmake --build --preset windows --target package

step done
echo "=== windows stage: $((SECONDS - stage_start)) s ==="
printf '%s\n' "${times[@]:1}"
ls -l build/windows/demo.exe build/windows/demo-*-win64.zip
