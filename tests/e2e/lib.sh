# Helpers of the end-to-end tests, sourced by them: a private Xvfb server,
# finding windows by name, answering the full-screen question, ending the
# show and checking how it ended. Every failure prints "FAIL: ..." and
# returns non-zero.

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# Sound goes to SDL's dummy device unless a test names a driver: whether the
# machine has a sound card is not what these tests look at.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

E2E_TMP=$(mktemp -d)
XVFB_PID=""
cleanup_e2e() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$E2E_TMP"
}
trap cleanup_e2e EXIT

# start_xvfb [Xvfb options...]: a 1024 × 768 server of our own; sets DISPLAY.
# Xvfb picks a free display number itself (-displayfd) and writes it once it
# accepts clients, so tests running side by side never share a server.
start_xvfb() {
    stop_xvfb
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        if [ -s "$number_file" ]; then
            export DISPLAY=":$(head -n 1 "$number_file")"
            rm -f "$number_file"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number_file"
    echo "FAIL: Xvfb did not start"
    return 1
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    fi
}

# wait_for_window NAME SECONDS: prints the id of the window named exactly NAME.
wait_for_window() {
    for _ in $(seq $(($2 * 10))); do
        local id
        id=$(xwininfo -root -tree 2>/dev/null |
            awk -v name="\"$1\":" 'index($0, name) { print $1; exit }')
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

# wait_gone NAME SECONDS: no window is named exactly NAME any more.
wait_gone() {
    for _ in $(seq $(($2 * 10))); do
        xwininfo -root -tree 2>/dev/null | grep -q -F "\"$1\":" || return 0
        sleep 0.1
    done
    return 1
}

# window_size ID|root: prints WIDTHxHEIGHT.
window_size() {
    local which=(-id "$1")
    [ "$1" = root ] && which=(-root)
    xwininfo "${which[@]}" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

# focus_window ID: gives the window the keyboard as a window manager would
# (there is none): the pointer over it and the input focus on it.
focus_window() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    xdotool windowfocus "$1" 2>/dev/null || true
}

# answer_question yes|no: Return is the Yes button's key, Escape the No button's.
answer_question() {
    local box
    box=$(wait_for_window "Start FullScreen?" 20) || { echo "FAIL: no question box"; return 1; }
    focus_window "$box"
    case $1 in
        yes) xdotool key Return ;;
        no) xdotool key Escape ;;
    esac
}

# expect_running PID WHAT: the show is still on.
expect_running() {
    kill -0 "$1" 2>/dev/null || { echo "FAIL: the demo ended by itself ($2)"; return 1; }
}

# end_show PID HOW [WINDOW]: HOW is escape, close (the close box), term
# (SIGTERM) or int (SIGINT); the demo must exit with code 0 within a second.
end_show() {
    local pid=$1 how=$2 window=${3:-}
    local start end status=0
    # Focusing goes through the X server and can be slow on a busy machine:
    # the second counts from the key press.
    if [ "$how" = escape ]; then focus_window "$window"; fi
    start=$(date +%s%N)
    case $how in
        escape) xdotool key Escape ;;
        close) "$X11_CLOSE" "$window" ;;
        term) kill -TERM "$pid" ;;
        int) kill -INT "$pid" ;;
    esac
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: still running 1.5 s after $how"; kill -9 "$pid"; return 1
    fi
    wait "$pid" || status=$?
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    [ "$status" -eq 0 ] || { echo "FAIL: exit code $status after $how"; return 1; }
    [ "$ms" -le 1000 ] || { echo "FAIL: took $ms ms to end after $how"; return 1; }
    ENDED_MS=$ms
}

# expect_idle PID WHAT: over two seconds the process kept less than half a
# core busy, as a show that cannot draw anything waits from tick to tick.
expect_idle() {
    local hz before after used
    hz=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep 2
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
