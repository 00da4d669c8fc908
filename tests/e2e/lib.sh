# Helpers of the end-to-end tests, sourced by them: a private Xvfb server,
# finding windows by name, answering the full-screen question, knowing when
# the show has started, ending the show and checking how it ended. Every
# failure prints "FAIL: ..." and returns non-zero.
#
# Nothing here waits for a time: each wait polls for what it waits for, up
# to E2E_WAIT seconds (default 120), a bound no machine should come near,
# however slow or busy. The one time limit, that the show ends within a
# second of being told to, is stretched by how busy the machine's cores are
# while it ends (tests/support/slowdown.sh), and a case that misses only
# that limit is run again (retried).

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/../support/slowdown.sh"

E2E_WAIT=${E2E_WAIT:-120}
E2E_TMP=$(mktemp -d)
XVFB_PID=""
cleanup_e2e() {
    slowdown_end_sampler
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$E2E_TMP"
}
trap cleanup_e2e EXIT

# Sound goes to SDL's dummy device unless a test names a driver: whether the
# machine has a sound card is not what these tests look at.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails once
# SECONDS have gone by without.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# start_xvfb [Xvfb options...]: a 1024 × 768 server of our own; sets DISPLAY.
# Xvfb picks a free display number itself (-displayfd) and writes it once it
# accepts clients, so tests running side by side never share a server. Its
# messages go to the file XVFB_LOG names, if any.
start_xvfb() {
    stop_xvfb
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" \
        3>"$number_file" >/dev/null 2>"${XVFB_LOG:-/dev/null}" &
    XVFB_PID=$!
    local end=$((SECONDS + E2E_WAIT))
    until [ -s "$number_file" ]; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$SECONDS" -ge "$end" ]; then
            rm -f "$number_file"
            echo "FAIL: Xvfb did not start"
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    fi
}

# window_id NAME: prints the id of a window named exactly NAME, if any.
window_id() {
    xwininfo -root -tree 2>/dev/null | awk -v name="\"$1\":" 'index($0, name) { print $1; exit }'
}

# wait_for_window NAME [SECONDS]: prints the id of the window named exactly
# NAME once there is one; fails after SECONDS (default E2E_WAIT).
wait_for_window() {
    local id end=$((SECONDS + ${2:-$E2E_WAIT}))
    while :; do
        id=$(window_id "$1")
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# no_window NAME: there is no window named exactly NAME.
no_window() { [ -z "$(window_id "$1")" ]; }

# wait_gone NAME: no window is named exactly NAME any more, within E2E_WAIT s.
wait_gone() { wait_until "$E2E_WAIT" no_window "$1"; }

# viewable ID: the window is mapped and shown (a window has its name a
# moment before it is mapped).
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# window_size ID|root: prints WIDTHxHEIGHT.
window_size() {
    local which=(-id "$1")
    [ "$1" = root ] && which=(-root)
    xwininfo "${which[@]}" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

# has_size ID WIDTHxHEIGHT
has_size() { [ "$(window_size "$1" 2>/dev/null)" = "$2" ]; }

# has_focus ID: the window has the keyboard.
has_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$(($1))" ]; }

# focus_window ID: gives the mapped window the keyboard as a window manager
# would (there is none): the pointer over it and the input focus on it.
focus_window() {
    wait_until "$E2E_WAIT" viewable "$1" || { echo "FAIL: window $1 never showed"; return 1; }
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    xdotool windowfocus "$1" 2>/dev/null || true
    wait_until "$E2E_WAIT" has_focus "$1" || { echo "FAIL: window $1 never took the focus"; return 1; }
}

# wait_for_question: prints the id of the question box once it is shown.
wait_for_question() {
    local box
    box=$(wait_for_window "Start FullScreen?") || { echo "FAIL: no question box in $E2E_WAIT s"; return 1; }
    wait_until "$E2E_WAIT" viewable "$box" || { echo "FAIL: the question box never showed"; return 1; }
    echo "$box"
}

# answer_question yes|no: Return is the Yes button's key, Escape the No button's.
answer_question() {
    local box
    box=$(wait_for_question) || { echo "$box"; return 1; }
    focus_window "$box" || return 1
    case $1 in
        yes) xdotool key Return ;;
        no) xdotool key Escape ;;
    esac
}

# plays_music PID: the demo's music plays, so its show has been built and
# runs: SDL's audio thread (SDLAudioP<device>) is there from the moment the
# music starts until it stops, whatever the driver.
plays_music() {
    local name comm
    for name in /proc/"$1"/task/*/comm; do
        read -r comm 2>/dev/null <"$name" && [[ $comm == SDLAudioP* ]] && return 0
    done
    return 1
}

# wait_show_started PID: the show is built and playing (the window opens
# before the show is built, and a show still being built takes no keys).
wait_show_started() {
    local end=$((SECONDS + E2E_WAIT))
    until plays_music "$1"; do
        kill -0 "$1" 2>/dev/null || { echo "FAIL: the demo ended before its show started"; return 1; }
        [ "$SECONDS" -lt "$end" ] || { echo "FAIL: the show did not start within $E2E_WAIT s"; return 1; }
        sleep 0.1
    done
}

# expect_running PID WHAT: the show is still on.
expect_running() {
    kill -0 "$1" 2>/dev/null || { echo "FAIL: the demo ended by itself ($2)"; return 1; }
}

# end_show PID HOW [WINDOW]: HOW is escape, close (the close box), term
# (SIGTERM) or int (SIGINT); the demo must exit with code 0 within a second
# (on free cores; stretched by how busy they are meanwhile). Returns 2 when
# it ended well but late, 1 on any other fault.
end_show() {
    local pid=$1 how=$2 window=${3:-}
    local start end status=0
    # Focusing goes through the X server and can be slow on a busy machine:
    # the second counts from the key press.
    if [ "$how" = escape ]; then focus_window "$window" || return 1; fi
    slowdown_start
    start=$(date +%s%N)
    case $how in
        escape) xdotool key Escape ;;
        close) "$X11_CLOSE" "$window" ;;
        term) kill -TERM "$pid" ;;
        int) kill -INT "$pid" ;;
    esac
    local give_up=$((SECONDS + E2E_WAIT))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$give_up" ]; do sleep 0.02; done
    end=$(date +%s%N)
    slowdown_stop
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: still running $E2E_WAIT s after $how"; kill -9 "$pid"; return 1
    fi
    wait "$pid" || status=$?
    local ms=$(((end - start) / 1000000)) limit
    limit=$(stretched_ms 1000)
    [ "$status" -eq 0 ] || { echo "FAIL: exit code $status after $how"; return 1; }
    [ "$ms" -le "$limit" ] || {
        echo "slow: took $ms ms to end after $how, more than $limit ms (1 s × the machine's load, $SLOWDOWN_PERCENT %)"
        return 2
    }
    ENDED_MS=$ms
    ENDED_LIMIT_MS=$limit
}

# retried CASE [ARGS...]: runs the case, and again, up to three times in
# all, while it fails only by ending late (status 2): a busy machine can
# stall one run for seconds now and then, while a slow ending is slow every
# time.
retried() {
    local try status
    for try in 1 2 3; do
        status=0
        "$@" || status=$?
        [ "$status" -eq 2 ] || return "$status"
        [ "$try" -eq 3 ] || echo "slow: $*, try $try of 3; trying again"
    done
    echo "FAIL: $*: ended late on each of 3 tries"
    return 1
}

# expect_idle PID WHAT: over two seconds the process kept less than half a
# core busy, as a show that cannot draw anything waits from tick to tick.
expect_idle() {
    local hz before after used
    hz=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep 2  # the span measured
    after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    used=$(((after - before) * 100 / hz / 2))  # percent of one core
    [ "$used" -lt 50 ] || { echo "FAIL: $used % of a core busy $2"; return 1; }
    IDLE_PERCENT=$used
}

# expect_stderr FILE PATTERN: FILE holds exactly one line, and it matches PATTERN.
expect_stderr() {
    local lines
    lines=$(wc -l <"$1")
    if [ "$lines" -ne 1 ] || ! grep -q -- "$2" "$1"; then
        echo "FAIL: expected one line on standard error matching '$2', got $lines:"
        cat "$1"
        return 1
    fi
}
