#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest and test discovery: 64-bit
# Wine, its own prefix (made once, 10 s), Wine's diagnostics off and a
# wineserver kept for 30 s after its last program, so that each run starts
# in a tenth of a second.
# The prefix has no audio driver: tests hear nothing and alsa-lib says
# nothing, as on a machine without a sound card. WINEPREFIX may name another
# prefix; DISPLAY, if set, is the X server the program's windows and GL
# contexts use.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/demo/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompt
wine=/usr/lib/wine/wine64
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
/usr/lib/wine/wineserver -p30 </dev/null >/dev/null 2>&1 || true
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$wine" "$@" >"$out" 2>"$err" &
child=$!
trap 'kill -TERM $child 2>/dev/null' TERM INT  # a test that gives up ends the program too
while :; do
    status=0
    wait $child || status=$?
    kill -0 $child 2>/dev/null || break
done
cat "$out"
cat "$err" >&2
exit $status
