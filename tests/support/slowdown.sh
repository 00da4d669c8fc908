# How much a busy machine stretches a time limit, sourced by the tests that
# hold a program to one ("ends within a second"). A limit holds on free
# cores; where three processes are ready to run for every core, each gets a
# third of one, and what takes 0.3 s of work takes a second. So while the
# thing is timed, a sampler counts every 20 ms the processes ready to run on
# the machine (/proc/loadavg), and the limit is stretched by their mean
# number per core: 1 on free cores, 3 on that machine.
#   slowdown_start           starts the sampler
#   slowdown_stop            ends it; sets SLOWDOWN_PERCENT (100 to 2000:
#                            a machine twenty times oversubscribed is not
#                            waited for)
#   stretched_ms LIMIT_MS    prints LIMIT_MS × SLOWDOWN_PERCENT / 100
# The sampler ends by itself after ten minutes or once the script is gone.

SLOWDOWN_SAMPLER=""
SLOWDOWN_PERCENT=100
SLOWDOWN_FILE=""

slowdown_start() {
    slowdown_end_sampler
    [ -n "$SLOWDOWN_FILE" ] || SLOWDOWN_FILE=$(mktemp)
    (
        end=$((SECONDS + 600))
        while [ "$SECONDS" -lt "$end" ] && kill -0 $$ 2>/dev/null; do
            read -r _ _ _ ready _ </proc/loadavg
            echo "${ready%/*}"
            sleep 0.02
        done
    ) >"$SLOWDOWN_FILE" &
    SLOWDOWN_SAMPLER=$!
}

slowdown_stop() {
    SLOWDOWN_PERCENT=100
    [ -n "$SLOWDOWN_SAMPLER" ] || return 0
    slowdown_end_sampler
    local cores
    cores=$(getconf _NPROCESSORS_ONLN)
    SLOWDOWN_PERCENT=$(awk -v cores="$cores" '
        { sum += $1; n++ }
        END {
            p = n ? int(sum * 100 / n / cores) : 100
            print (p < 100 ? 100 : (p > 2000 ? 2000 : p))
        }' "$SLOWDOWN_FILE")
    rm -f "$SLOWDOWN_FILE"
    SLOWDOWN_FILE=""
}

slowdown_end_sampler() {
    [ -n "$SLOWDOWN_SAMPLER" ] || return 0
    kill "$SLOWDOWN_SAMPLER" 2>/dev/null || true
    wait "$SLOWDOWN_SAMPLER" 2>/dev/null || true
    SLOWDOWN_SAMPLER=""
}

stretched_ms() {
    echo $(($1 * SLOWDOWN_PERCENT / 100))
}
