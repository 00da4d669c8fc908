#!/usr/bin/env bash
# The Windows stage of CI: toolchain, Wine and libxmp (scripts/setup-windows.sh),
# the cross build, every Windows test under Wine (unit and GL tests, the
# backend's window tests on an Xvfb server with twm, the end-to-end test and
# the frame comparison with the Linux build's demo-capture) and the zip.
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

step "Linux demo-capture, render-music"
if [ ! -x build/debug/demo-capture ] || [ ! -x build/debug/tools/render-music ]; then
    cmake --preset debug >/dev/null
    cmake --build --preset debug -j "$jobs" --target demo-capture render-music
fi

# One X server for the whole stage, with a window manager (without one,
# every DestroyWindow under Wine takes two seconds); the end-to-end test
# starts its own.
step "Xvfb and Wine prefix"
for number in $(seq 150 199); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$number"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
printf 'RandomPlacement\nUsePPosition "on"\nNoGrabServer\n' >"/tmp/demo-twmrc.$$"
twm -f "/tmp/demo-twmrc.$$" >/dev/null 2>&1 &
wm=$!
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/demo/wineprefix}
finish() {
    kill "$wm" "$xvfb" 2>/dev/null || true
    rm -f "/tmp/demo-twmrc.$$"
    /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap finish EXIT
cmake/wine-run.sh cmd /c exit >/dev/null 2>&1 || true  # the prefix, once, and its wineserver

step "cross build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

step "tests under Wine"
ctest --preset windows -j "$jobs" --no-tests=error

step "package"
cmake --build --preset windows --target package

step done
echo "=== windows stage: $((SECONDS - stage_start)) s ==="
printf '%s\n' "${times[@]:1}"
ls -l build/windows/demo.exe build/windows/demo-*-win64.zip
