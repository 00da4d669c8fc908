#!/usr/bin/env bash
# cmake/wine-run.sh with a stand-in for Wine: a program killed by SIGKILL
# after its main returned ends with the status main returned, and says so in
# one line; killed before, it stays killed; one that ends by itself keeps its
# status, and what it printed is replayed.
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
# the wrapper asked (unless told not to), then ends as told.
cat >"$tmp/wine" <<'STANDIN'
#!/usr/bin/env bash
returned=$1 ending=$2
echo "[  PASSED  ] 1 test."
file=${DEMO_EXIT_STATUS_FILE#Z:}
file=${file//\\//}
# As a Windows program writes a text file: CR LF.
[ "$returned" = none ] || printf '%s\r\n' "$returned" >"$file"
case $ending in
    killed) kill -KILL $$ ;;
    *) exit "$ending" ;;
esac
STANDIN
chmod +x "$tmp/wine" "$tmp/wineserver"

# main returned | how the process ended | wrapper's status | the one line
cases=(
    "0    killed 0   yes"
    "1    killed 1   yes"
    "none killed 137 no"
    "3    3      3   no"
    "0    0      0   no"
)
for c in "${cases[@]}"; do
    read -r returned ending want line <<<"$c"
    code=0
    WINEPREFIX=$tmp/prefix DEMO_WINE=$tmp/wine DEMO_WINESERVER=$tmp/wineserver \
        bash "$wine_run" "$returned" "$ending" >"$tmp/out" 2>"$tmp/err" || code=$?
    what="main returned $returned, ended $ending"
    [ "$code" -eq "$want" ] || fail "$what: status $code, not $want"
    grep -q "PASSED" "$tmp/out" || fail "$what: its output was not replayed"
    said=$(grep -c "wine-run.sh: Wine killed the program after its main had returned $returned" "$tmp/err")
    if [ "$line" = yes ]; then
        [ "$said" -eq 1 ] || fail "$what: no line saying so: $(cat "$tmp/err")"
    else
        [ "$said" -eq 0 ] || fail "$what: said it was killed after main: $(cat "$tmp/err")"
    fi
done
[ "$failures" -eq 0 ] && echo "ok: wine-run.sh keeps the status main returned"
exit $((failures > 0))
