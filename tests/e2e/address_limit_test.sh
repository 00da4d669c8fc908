#!/usr/bin/env bash
# End-to-end test of the demo under an address-space limit (ulimit -v), in a
# window under a private Xvfb server and in SDL's offscreen driver. Each run
# plays the show's last ticks (--from tick:5070) and ends by itself; none may
# end by a signal (the GL driver crashing used to):
#   a limit below what the window and its GL driver need → one line, exit 1;
#   a limit where effects do not fit → one line per effect left out, exit 0;
#   650 MB, where one llvmpipe rasteriser per core with an arena each did not
#   fit, with the demo's own sizing and with LP_NUM_THREADS=2 → plays it all,
#   nothing said, exit 0.
# Usage: address_limit_test.sh DEMO
set -euo pipefail
demo=$1
source "$(dirname "$0")/lib.sh"
err=$E2E_TMP/stderr
start_xvfb

left_out='^demo: not enough memory to build [^;]+; the show plays without it$'
silent='^demo: .*the show plays silently'
refused='^demo: the address space is limited to 150 MiB \(ulimit -v\), below the [0-9]+ MiB the window and its GL driver need: the show cannot start$'

# run_limited KIB DRIVER [VAR=VALUE...]: the show's end under that limit in
# SDL's video DRIVER (x11 or offscreen); sets status.
run_limited() {
    local kib=$1 driver=$2
    shift 2
    status=0
    (ulimit -v "$kib" && exec env SDL_VIDEODRIVER="$driver" "$@" "$demo" --window --from tick:5070) \
        2>"$err" || status=$?
}

# expect_lines LEAST MOST FIRST OTHER: standard error holds LEAST to MOST
# lines, each matching FIRST or OTHER, and at least LEAST of them FIRST.
expect_lines() {
    local least=$1 most=$2 first=$3 other=$4
    local count lines
    count=$(grep -cE -- "$first" "$err" || true)
    lines=$(wc -l <"$err")
    if grep -vqE -- "$first|$other" "$err" || [ "$count" -lt "$least" ] || [ "$lines" -gt "$most" ]; then
        echo "FAIL: expected $least to $most lines matching '$first' (or '$other'), got:"
        cat "$err"
        return 1
    fi
}

status_was() {
    [ "$status" -eq "$1" ] && return 0
    echo "FAIL: exit status $status, not $1 ($2)"
    cat "$err"
    return 1
}

fails=0
for driver in x11 offscreen; do
    # KiB | environment | exit status | lines: least, most | the lines | others allowed
    while IFS='|' read -r kib environment code least most first other; do
        what="ulimit -v $kib ${environment:+$environment }in $driver"
        # shellcheck disable=SC2086
        run_limited "$kib" "$driver" $environment
        if status_was "$code" "$what" && expect_lines "$least" "$most" "$first" "$other"; then
            echo "ok: $what: exit $status, $(wc -l <"$err") lines"
        else
            fails=1
        fi
    done <<EOF
153600||1|1|1|$refused|$refused
337920||0|1|8|$left_out|$silent
665600||0|0|0|$left_out|$silent
665600|LP_NUM_THREADS=2|0|0|0|$left_out|$silent
EOF
done
exit $fails
