#!/usr/bin/env bash
# cmake/wine-run.sh with a stand-in for Wine: a program killed by SIGKILL
# after its main returned ends with the status main returned, and says so in
# one line; killed before, it stays killed; one that ends by itself keeps its
# status, and what it printed is replayed; one that ends failing before it
# printed anything is named in one line.
set -uo pipefail
wine_run=$(dirname "$0")/../../cmake/wine-run.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$tmp/prefix"
touch "$tmp/prefix/system.reg"  # a prefix that needs no wineboot
printf '#!/bin/sh\nexit 0\n' >"$tmp/wineserver"
# The stand-in: prints PASSED, writes the status its "main" returned where
# the wrapper asked (unless told not to), then ends as told; "silent" prints
# and writes nothing.
cat >"$tmp/wine" <<'STANDIN'
#!/usr/bin/env bash
returned=$1 ending=$2
[ "$returned" = silent ] || echo "[  PASSED  ] 1 test."
file=${DEMO_EXIT_STATUS_FILE#Z:}
file=${file//\\//}
# As a Windows program writes a text file: CR LF.
[ "$returned" = none ] || [ "$returned" = silent ] || printf '%s\r\n' "$returned" >"$file"
case $ending in
    killed) kill -KILL $$ ;;
    *) exit "$ending" ;;
esac
STANDIN
chmod +x "$tmp/wine" "$tmp/wineserver"

# main returned | how the process ended | wrapper's status | the line it says
cases=(
    "0      killed 0   after"
    "1      killed 1   after"
    "none   killed 137 none"
    "3      3      3   none"
    "0      0      0   none"
    "silent 1      1   silent"
    "silent 0      0   none"
)
for c in "${cases[@]}"; do
    read -r returned ending want line <<<"$c"
    code=0
    WINEPREFIX=$tmp/prefix DEMO_WINE=$tmp/wine DEMO_WINESERVER=$tmp/wineserver \
        bash "$wine_run" "$returned" "$ending" >"$tmp/out" 2>"$tmp/err" || code=$?
    what="main returned $returned, ended $ending"
    [ "$code" -eq "$want" ] || fail "$what: status $code, not $want"
    [ "$returned" = silent ] || grep -q "PASSED" "$tmp/out" || fail "$what: its output was not replayed"
    after=$(grep -c "wine-run.sh: Wine killed the program after its main had returned $returned" "$tmp/err")
    silent=$(grep -c "wine-run.sh: Wine ended with status $want before the program printed anything" "$tmp/err")
    case $line in
        after) [ "$after" -eq 1 ] && [ "$silent" -eq 0 ] || fail "$what: not the one line after main: $(cat "$tmp/err")" ;;
        silent) [ "$silent" -eq 1 ] && [ "$after" -eq 0 ] || fail "$what: not the one line of a silent end: $(cat "$tmp/err")" ;;
        none) [ "$after" -eq 0 ] && [ "$silent" -eq 0 ] || fail "$what: said it ended oddly: $(cat "$tmp/err")" ;;
    esac
done
[ "$failures" -eq 0 ] && echo "ok: wine-run.sh keeps the status main returned"
exit $((failures > 0))
