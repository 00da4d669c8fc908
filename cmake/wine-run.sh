#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest and test discovery: 64-bit
# Wine, its own prefix (made once, 10 s), Wine's diagnostics off and a
# wineserver kept for 30 s after its last program, so that each run starts
# in a tenth of a second.
# The prefix has no audio driver: tests hear nothing and alsa-lib says
# nothing, as on a machine without a sound card. WINEPREFIX may name another
# prefix; DISPLAY, if set, is the X server the program's windows and GL
# contexts use. DEMO_WINE and DEMO_WINESERVER may name other programs (the
# tests of this script do).
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/demo/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompt
wine=${DEMO_WINE:-/usr/lib/wine/wine64}
wineserver=${DEMO_WINESERVER:-/usr/lib/wine/wineserver}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$wine" wineboot -i >/dev/null 2>&1
            "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# Wine's own long-lived processes (the server, the desktop process a first
# window starts) must not hold the caller's pipes: CTest and test discovery
# would wait for them to close. So the program writes to files, replayed
# when it ends.
"$wineserver" -p30 </dev/null >/dev/null 2>&1 || true
out=$(mktemp)
err=$(mktemp)
returned=$(mktemp)
trap 'rm -f "$out" "$err" "$returned"' EXIT
# On a busy machine (a load of 50) Wine at times kills a program with
# SIGKILL after its main has returned: the tests print PASSED, then the
# shell says "Killed". The test programs write the status main returned to
# DEMO_EXIT_STATUS_FILE first (tests/support/test_main.cpp, a Windows path
# on Wine's drive Z:), and that status is theirs.
export DEMO_EXIT_STATUS_FILE="Z:${returned//\//\\}"
"$wine" "$@" >"$out" 2>"$err" &
child=$!
stopped=0
trap 'stopped=1; kill -TERM $child 2>/dev/null' TERM INT  # a test that gives up ends the program too
while :; do
    status=0
    wait $child || status=$?
    kill -0 $child 2>/dev/null || break
done
cat "$out"
cat "$err" >&2
# (A Windows program writes its text file's line ending as CR LF.)
if [ "$status" -eq 137 ] && [ "$stopped" -eq 0 ] && read -r code <"$returned" &&
    code=${code%$'\r'} && [[ "$code" =~ ^[0-9]+$ ]]; then
    echo "wine-run.sh: Wine killed the program after its main had returned $code; that is its status" >&2
    status=$code
fi
# Wine can end a program before any of its code ran (status 1, nothing
# printed: without its preloader, scripts/test-windows.sh): say so, as
# nothing else will.
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ ! -s "$returned" ]; then
    echo "wine-run.sh: Wine ended with status $status before the program printed anything" >&2
fi
exit $status
