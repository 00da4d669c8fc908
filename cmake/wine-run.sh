#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest and test discovery: 64-bit
# Wine, its own prefix (made once, 10 s), Wine's diagnostics off and a
# persistent wineserver so that each run starts in a tenth of a second.
# WINEPREFIX may name another prefix; DISPLAY, if set, is the X server the
# program's windows and GL contexts use.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/demo/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompt
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
    ) 9>"$WINEPREFIX.lock"
fi
/usr/lib/wine/wineserver -p 2>/dev/null || true
exec "$wine" "$@"
