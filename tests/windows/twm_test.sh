#!/usr/bin/env bash
# The window manager of the Windows tests (tests/windows/twm.sh) on an X
# server with only xfonts-base's fonts, as a fresh machine has:
#   twm with its own default fonts in a UTF-8 locale ends at once ("unable
#     to open fontset"), and start_twm fails saying so in twm's words: the
#     fault the Windows stage once ran its tests with, unnoticed;
#   twm with tests/windows/twmrc takes the screen, in that locale too, and
#     is found running; killed, it is found gone.
# Usage: twm_test.sh
set -euo pipefail
here=$(dirname "$0")
X11_CLOSE=""
source "$here/../e2e/lib.sh"
source "$here/twm.sh"
misc=/usr/share/fonts/X11/misc
[ -f "$misc/fonts.alias" ] || { echo "FAIL: xfonts-base is not installed ($misc)"; exit 1; }
start_xvfb -fp "$misc"
status=0
stop_twm() {
    if [ -n "$TWM_PID" ]; then kill "$TWM_PID" 2>/dev/null || true; wait "$TWM_PID" 2>/dev/null || true; fi
}

printf 'NoGrabServer\n' >"$E2E_TMP/defaults.twmrc"
if TWM_LOCALE=C.UTF-8 start_twm "$E2E_TMP/defaults.log" "$E2E_TMP/defaults.twmrc" >"$E2E_TMP/said"; then
    echo "FAIL: twm with its default fonts took a screen that has only xfonts-base"
    status=1
elif grep -q '^FAIL: twm, the window manager of the Windows tests, ended at once' "$E2E_TMP/said" &&
    grep -q 'unable to open fontset' "$E2E_TMP/said"; then
    echo "ok: twm with its default fonts in C.UTF-8 ended at once, and start_twm said so:"
    sed 's/^/    /' "$E2E_TMP/said"
else
    echo "FAIL: twm's failure not said in its own words:"
    cat "$E2E_TMP/said"
    status=1
fi
stop_twm

for locale in C.UTF-8 C; do
    if TWM_LOCALE=$locale start_twm "$E2E_TMP/twm-$locale.log" && twm_running; then
        echo "ok: twm with tests/windows/twmrc manages the screen in the $locale locale"
    else
        status=1
    fi
    stop_twm
    if said=$(twm_running); then
        echo "FAIL: twm was killed, yet found running"
        status=1
    else
        echo "ok: once killed, twm is found gone: $(head -n 1 <<<"$said")"
    fi
    TWM_PID=""
done
exit $status
