#!/usr/bin/env bash
# demo-capture as a process, under what a user or the machine does to it.
# Each group prints "ok: ..." per case and "FAIL: ..." on a fault:
#   signals  SIGINT, SIGTERM and SIGHUP × frames, video, sound, one frame:
#            it ends within a second by that signal (exit status 128 + n;
#            the second stretched by how busy the machine's cores are
#            meanwhile: tests/support/slowdown.sh),
#            says one line, leaves no temporary file, no ffmpeg and no worker
#            process behind,
#            and keeps the frames complete before the signal
#   ffmpeg   an ffmpeg that reads nothing ends the run 30 s after it stops
#            reading (and within a minute of its start), one that
#            never exits after the last frame is ended, one that fails is
#            told in one line (its control characters escaped), one that
#            exits with success having written no complete MP4 is refused;
#            names ffmpeg would misread are kept; the same video is written
#            on one core, on four and without ffmpeg's SIMD code
#   full     a file-size limit and a full file system × every output: exit 1,
#            one line, nothing under the final name; frames where no inode is
#            left for the directory (exit 2) or for the first frame (exit 1);
#            a picture written again for frame after frame onto a disk that
#            fills at every point of its copies: always the system's reason
#   workers  with --jobs, a worker caught with a temporary file of its own
#            and then killed, or stopped (SIGSTOP) when the run is stopped:
#            the run ends (exit 1 naming the job, or by the signal within the
#            limit), leaves no temporary file and no worker, and keeps the
#            frames complete before
#   stderr   a standard error whose reader is gone ends the run (exit 1,
#            not SIGPIPE) without leaving a temporary file
#   nogl     sound alone needs no OpenGL; pictures without it fail in one line
# Nothing waits for a time: each wait polls for what it waits for, up to
# WAIT seconds (default 120), a bound no machine should come near.
# A case held to a time limit is run again, up to three times in all, when
# it misses only that limit: a busy machine can stall one run for seconds
# now and then, while a slow stop is slow every time.
# Usage: process_test.sh DEMO_CAPTURE GROUP
set -uo pipefail
capture=$1
stop_limit_ms=${STOP_LIMIT_MS:-1000}  # a signal must end the run within this, on free cores
group=$2
wait_seconds=${WAIT:-120}
source "$(dirname "$0")/../support/slowdown.sh"
tmp=$(mktemp -d)
trap 'slowdown_end_sampler; rm -rf "$tmp"' EXIT
status=0
failures=0
fail() { echo "FAIL: $*"; status=1; failures=$((failures + 1)); }
# ok SINCE TEXT: says ok unless a failure came after the count SINCE.
ok() { [ "$failures" -eq "$1" ] && echo "ok: $2"; return 0; }

# no_partials DIR WHAT: no temporary file is left in DIR.
no_partials() {
    local left
    left=$(find "$1" -name '.partial-*' 2>/dev/null)
    [ -z "$left" ] || { fail "$2: left behind: $left"; return 1; }
}

# one_line FILE PATTERN WHAT: FILE holds one line besides progress reports,
# and it matches PATTERN.
one_line() {
    local lines
    lines=$(grep -v -E '^demo-capture: [0-9]+/[0-9]+ frames' "$1")
    if [ "$(printf '%s\n' "$lines" | grep -c .)" -ne 1 ] || ! grep -q -E -- "$2" <<<"$lines"; then
        fail "$3: expected one line matching '$2' on standard error, got:"
        cat "$1"
        return 1
    fi
}

# wait_for SECONDS COMMAND...: polls every 10 ms until COMMAND succeeds;
# fails once SECONDS have gone by without.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.01
    done
}

has_partial() { [ -n "$(find "$1" -name "$2" 2>/dev/null)" ]; }
# running TEXT: a process whose command line holds TEXT is running.
running() {
    local cmdline args
    for cmdline in /proc/[0-9]*/cmdline; do
        mapfile -d '' -t args 2>/dev/null <"$cmdline" || continue
        [[ " ${args[*]} " == *"$1"* ]] && return 0
    done
    return 1
}
ffmpeg_running() { running "file:$1"; }  # its arguments name file:DIR/...
png_complete() { [ "$(tail -c 8 "$1" | head -c 4)" = IEND ]; }

signal_number() { kill -l "$1"; }

tries=3
again=0
# late TRY WHAT: a case missed its time limit, saying so in WHAT; a failure
# on the last try, else it is tried again (sets again).
late() {
    if [ "$1" -lt "$tries" ]; then
        echo "slow: $2; trying again"
        again=1
    else
        fail "$2 (on each of $tries tries)"
    fi
}

# signal_case SIG OUTPUT TRY: one run of OUTPUT, stopped by SIG mid-run.
signal_case() {
    local sig=$1 output=$2 try=$3
    local dir=$tmp/$sig-$output f0=$failures
    rm -rf "$dir"
    mkdir -p "$dir"
    local args ready
    case $output in
        # Two jobs, whatever the machine's cores: the workers are stopped too.
        frames) args=(--frames "$dir/f" --size 160x120 --jobs 2); ready=(has_partial "$dir" 'frame_*.png') ;;
        video) args=(--video "$dir/v.mp4" --size 160x120 --jobs 2); ready=(ffmpeg_running "$dir/") ;;
        sound) args=(--audio "$dir/s.wav"); ready=(has_partial "$dir" '.partial-*.wav') ;;
        frame) args=(--frame 240 "$dir/one.png"); ready=(has_partial "$dir" '.partial-*.png') ;;
    esac
    # A script's background job ignores SIGINT unless told otherwise.
    env --default-signal=INT,TERM,HUP "$capture" "${args[@]}" 2>"$dir/err" &
    local pid=$!
    if ! wait_for "$wait_seconds" "${ready[@]}"; then
        fail "$sig × $output: the run never got going"; kill -9 $pid; wait $pid; return
    fi
    # Held still while the signal is sent, so that it lands mid-run.
    kill -STOP $pid
    local before=0
    [ "$output" = frames ] && before=$(find "$dir/f" -name 'frame_*.png' | wc -l)
    local start end code=0 limit
    slowdown_start
    start=$(date +%s%N)
    kill -"$sig" $pid
    kill -CONT $pid
    wait $pid 2>/dev/null || code=$?  # (bash would report the hangup)
    end=$(date +%s%N)
    slowdown_stop
    limit=$(stretched_ms "$stop_limit_ms")
    local ms=$(((end - start) / 1000000)) want=$((128 + $(signal_number "$sig")))
    [ "$code" -eq "$want" ] || fail "$sig × $output: exit status $code, not $want"
    [ "$ms" -le "$limit" ] ||
        late "$try" "$sig × $output: took $ms ms to stop, more than $limit ms ($stop_limit_ms ms × the machine's load, $SLOWDOWN_PERCENT %)"
    one_line "$dir/err" "^demo-capture: stopped by SIG$sig" "$sig × $output"
    no_partials "$dir" "$sig × $output"
    # ffmpeg names file:DIR/..., a worker of --jobs has the run's own arguments.
    ! running "$dir/" || fail "$sig × $output: ffmpeg or a worker still runs"
    case $output in
        frames)
            local after bad=0 f
            after=$(find "$dir/f" -name 'frame_*.png' | wc -l)
            [ "$after" -ge "$before" ] || fail "$sig × frames: $before frames before, $after after"
            for f in "$dir"/f/frame_*.png; do png_complete "$f" || bad=1; done
            [ $bad -eq 0 ] || fail "$sig × frames: an incomplete frame was kept"
            ;;
        *) [ -z "$(ls "$dir" | grep -v '^err$')" ] || fail "$sig × $output: kept $(ls "$dir")" ;;
    esac
    [ "$again" -eq 1 ] || ok "$f0" "$sig × $output: exit status $code after $ms ms (at most $limit), one line"
}

signals() {
    local sig output try
    for sig in INT TERM HUP; do
        for output in frames video sound frame; do
            for try in $(seq "$tries"); do
                again=0
                signal_case "$sig" "$output" "$try"
                [ "$again" -eq 1 ] || break
            done
        done
    done
}

# fake_ffmpeg NAME BODY: an ffmpeg on PATH that runs the shell code BODY.
fake_ffmpeg() {
    mkdir -p "$tmp/$1"
    printf '#!/bin/sh\n%s\n' "$2" >"$tmp/$1/ffmpeg"
    chmod +x "$tmp/$1/ffmpeg"
}

ffmpeg_cases() {
    # Reads nothing, for ever; says when it started.
    fake_ffmpeg stalled "echo \$\$ >'$tmp/stalled.pid'; date +%s >'$tmp/stalled.start'; exec sleep 100000"
    local dir=$tmp/stall start end code=0 f0=$failures
    mkdir -p "$dir"
    start=$(date +%s)
    # Frames of 460 kB, 20 of them: more than the 1 MiB the pipe holds.
    PATH=$tmp/stalled:$PATH "$capture" --video "$dir/v.mp4" --size 640x480 --to 1 2>"$dir/err" || code=$?
    end=$(date +%s)
    [ $code -eq 1 ] || fail "stalled ffmpeg: exit code $code, not 1"
    # Not before 30 s of the run, however quick the machine; once ffmpeg has
    # started, its pipe is full after a few frames and 30 s later the run
    # ends: a minute allows a busy machine its slowness on either side.
    local started
    started=$(cat "$tmp/stalled.start" 2>/dev/null || echo "$start")
    [ $((end - start)) -ge 30 ] && [ $((end - started)) -le 60 ] ||
        fail "stalled ffmpeg: gave up $((end - started)) s after ffmpeg started, $((end - start)) s into the run, not 30"
    one_line "$dir/err" "^demo-capture: ffmpeg has read nothing for 30 s" "stalled ffmpeg"
    no_partials "$dir" "stalled ffmpeg"
    [ ! -e "$dir/v.mp4" ] || fail "stalled ffmpeg: v.mp4 was written"
    ! kill -0 "$(cat "$tmp/stalled.pid")" 2>/dev/null || fail "stalled ffmpeg: it still runs"
    ok "$f0" "an ffmpeg that reads nothing: exit 1 $((end - started)) s after it started, one line"

    # Fails at once with several lines of its own.
    fake_ffmpeg failing 'echo "[libx264 @ 0x55d0c0a1b2c0] width not divisible by 2" >&2
echo "Error initializing output stream 0:0 -- Error while opening encoder" >&2
echo "Conversion failed!" >&2
exit 1'
    dir=$tmp/failing code=0 f0=$failures
    mkdir -p "$dir"
    PATH=$tmp/failing:$PATH "$capture" --video "$dir/v.mp4" --size 64x48 --to 1 2>"$dir/err" || code=$?
    [ $code -eq 1 ] || fail "failing ffmpeg: exit code $code, not 1"
    one_line "$dir/err" "^demo-capture: ffmpeg .*: libx264: width not divisible by 2$" "failing ffmpeg"
    no_partials "$dir" "failing ffmpeg"
    ok "$f0" "an ffmpeg that fails: exit 1, one line: $(cat "$dir/err")"

    ffmpeg_never_ends
    ffmpeg_says_control_characters
    ffmpeg_lies
    same_video_on_any_cores

    # Names ffmpeg would take for an option or a protocol, for the video and
    # for the sound it reads.
    local name
    for name in ./-x.mp4 a:b.mp4 file:d/v.mp4 pipe:d/v.mp4; do
        dir=$tmp/names/${name//[\/:.]/_} code=0 f0=$failures
        mkdir -p "$dir/file:d" "$dir/pipe:d" "$dir/d"
        (cd "$dir" && "$capture" --video "$name" --audio "pipe:d/s.wav" --size 64x48 --to 0.5 \
            >"$dir/out" 2>"$dir/err") || code=$?
        [ $code -eq 0 ] || { fail "video named $name: exit code $code: $(cat "$dir/err")"; continue; }
        local kind
        kind=$(ffprobe -v error -show_entries format=format_name -of csv=p=0 "file:$dir/$name")
        [[ $kind == *mp4* ]] || fail "video named $name: $dir/$name is not an mp4 ($kind)"
        [ -f "$dir/pipe:d/s.wav" ] || fail "video named $name: the sound is not at pipe:d/s.wav"
        [ ! -s "$dir/out" ] || fail "video named $name: ffmpeg wrote to standard output"
        [ -z "$(ls -A "$dir/d")" ] || fail "video named $name: written into d/: $(ls -A "$dir/d")"
        no_partials "$dir" "video named $name"
        ok "$f0" "video named $name with its sound at pipe:d/s.wav: written where named"
    done
}

# An ffmpeg that reads every frame and then never exits is ended after the
# limit (shortened for the test), with one line; nothing is kept.
ffmpeg_never_ends() {
    fake_ffmpeg endless "echo \$\$ >'$tmp/endless.pid'; cat >/dev/null; exec sleep 100000"
    local dir=$tmp/endless code=0 f0=$failures
    mkdir -p "$dir"
    # Bounded, so that a run that waits for ever fails the test instead of hanging it.
    PATH=$tmp/endless:$PATH DEMO_CAPTURE_FFMPEG_SECONDS=1 timeout -k 5 60 \
        "$capture" --video "$dir/v.mp4" --size 64x48 --to 1 2>"$dir/err" || code=$?
    [ $code -eq 1 ] || fail "endless ffmpeg: exit code $code, not 1 (124: still waiting after 60 s)"
    one_line "$dir/err" "^demo-capture: ffmpeg has not ended 1 s after its last frame; stopped it \(writing .*/v.mp4\)$" \
        "endless ffmpeg"
    no_partials "$dir" "endless ffmpeg"
    [ ! -e "$dir/v.mp4" ] || fail "endless ffmpeg: v.mp4 was written"
    ! kill -0 "$(cat "$tmp/endless.pid")" 2>/dev/null || fail "endless ffmpeg: it still runs"
    ok "$f0" "an ffmpeg that never exits: exit 1, one line: $(cat "$dir/err")"
}

# The line of ffmpeg's that is quoted comes out with its control characters
# escaped: a colour, a bell, a tab and a carriage return cannot reach the
# terminal.
ffmpeg_says_control_characters() {
    fake_ffmpeg coloured 'printf "\033[31mError\033[0m opening\tencoder\a\r\n" >&2; exit 1'
    local dir=$tmp/coloured code=0 f0=$failures
    mkdir -p "$dir"
    PATH=$tmp/coloured:$PATH "$capture" --video "$dir/v.mp4" --size 64x48 --to 1 2>"$dir/err" || code=$?
    [ $code -eq 1 ] || fail "ffmpeg saying control characters: exit code $code, not 1"
    one_line "$dir/err" \
        '^demo-capture: ffmpeg .*: \\x1b\[31mError\\x1b\[0m opening\\x09encoder\\x07\\x0d( \(writing .*\))?$' \
        "ffmpeg saying control characters"
    ! LC_ALL=C grep -q "$(printf '[\001-\011\013-\037\177]')" "$dir/err" ||
        fail "ffmpeg saying control characters: a control character reached standard error"
    no_partials "$dir" "ffmpeg saying control characters"
    ok "$f0" "an ffmpeg saying control characters: quoted as $(cat "$dir/err")"
}

# ffmpegs that exit with success having written no complete video: the run
# fails in one line saying what is wrong with the file, and keeps nothing.
# Each fake reads every frame first; the last two run the real ffmpeg.
ffmpeg_lies() {
    local real last name body reason
    real=$(command -v ffmpeg)
    last='for a; do out=${a#file:}; done'  # the output, handed over last as file:PATH
    while IFS='|' read -r name reason body; do
        fake_ffmpeg "liar-$name" "$body"
        local dir=$tmp/liar-$name/out code=0 f0=$failures
        mkdir -p "$dir"
        PATH=$tmp/liar-$name:$PATH "$capture" --video "$dir/v.mp4" --size 64x48 --to 1 \
            2>"$dir/err" || code=$?
        [ $code -eq 1 ] || fail "ffmpeg that $name: exit code $code, not 1"
        one_line "$dir/err" \
            "^demo-capture: ffmpeg exited with success but wrote no complete MP4 video: $reason \(writing .*/v.mp4\)$" \
            "ffmpeg that $name"
        no_partials "$dir" "ffmpeg that $name"
        [ ! -e "$dir/v.mp4" ] || fail "ffmpeg that $name: v.mp4 was written"
        ok "$f0" "an ffmpeg that $name: exit 1, one line: $(cat "$dir/err")"
    done <<EOF
writes nothing|the file is empty|cat >/dev/null
writes text|the file does not start with an ftyp box|cat >/dev/null; $last; echo 'no video here' >"\$out"
cuts the file short|box 'moov' at byte [0-9]+ of the file is [0-9]+ bytes, more than the [0-9]+ left|$last; '$real' "\$@" && truncate -s -100 "\$out"
leaves the sound out|no sound track|n=\$#; i=0; for a; do i=\$((i + 1)); [ \$i -eq \$((n - 2)) ] && set -- "\$@" -an; set -- "\$@" "\$a"; done; shift \$n; exec '$real' "\$@"
EOF
}

# The CPUs this process may run on, one a line.
allowed_cpus() {
    local list range ranges
    list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
    IFS=, read -ra ranges <<<"$list"
    for range in "${ranges[@]}"; do
        if [[ $range == *-* ]]; then seq "${range%-*}" "${range#*-}"; else echo "$range"; fi
    done
}

# The same options write the same video, byte for byte, on one core, on
# four (the encoders' threads would otherwise follow the cores), and with
# ffmpeg's own code told the processor has no SIMD instructions, as an older
# or other processor would have fewer (its conversion to YUV would otherwise
# round as the SIMD code of each does).
same_video_on_any_cores() {
    local cpus f0=$failures
    mapfile -t cpus < <(allowed_cpus)
    if [ "${#cpus[@]}" -lt 2 ]; then
        echo "skip: the same video on one core and on four needs two cores; this machine lets us use one"
        return
    fi
    local dir=$tmp/cores one=${cpus[0]} four name cores wrapper runs=()
    four=$(IFS=,; echo "${cpus[*]:0:4}")
    fake_ffmpeg nosimd "exec '$(command -v ffmpeg)' -cpuflags 0 \"\$@\""
    mkdir -p "$dir"
    while read -r name cores wrapper; do
        PATH=$wrapper:$PATH taskset -c "$cores" "$capture" --video "$dir/$name.mp4" \
            --size 320x240 --from 60 --to 62 2>"$dir/$name.err" ||
            fail "video $name: $(cat "$dir/$name.err")"
        runs+=("$name")
    done <<EOF
one-core $one
four-cores $four
no-simd $four $tmp/nosimd
EOF
    for name in "${runs[@]:1}"; do
        cmp -s "$dir/${runs[0]}.mp4" "$dir/$name.mp4" ||
            fail "the video on CPU $one differs from the one written with $name ($four)"
    done
    ok "$f0" "the same video, byte for byte, on CPU $one, on CPUs $four and without SIMD in ffmpeg"
}

# full_cases LIMIT REASON DIR RUNNER...: every output fails in one line
# naming the file and the system's REASON (a pattern) when writing into DIR
# hits LIMIT; RUNNER runs the program (with the limit in force).
full_cases() {
    local limit=$1 reason=$2 dir=$3
    shift 3
    local output
    for output in sound video frame frames; do
        local args
        case $output in
            sound) args=(--audio "$dir/s.wav" --to 5) ;;
            video) args=(--video "$dir/v.mp4" --to 5 --size 160x120) ;;  # its sound fails first
            frame) args=(--frame 15 "$dir/one.png" --size 1920x1080) ;;
            frames) args=(--frames "$dir/f" --to 2 --size 1920x1080) ;;
        esac
        local code=0 f0=$failures
        "$@" "$capture" "${args[@]}" 2>"$tmp/err" || code=$?
        [ $code -eq 1 ] || fail "$limit × $output: exit code $code, not 1"
        one_line "$tmp/err" "^demo-capture: cannot write .*: $reason$" "$limit × $output"
        no_partials "$dir" "$limit × $output"
        local final
        for final in s.wav v.mp4 one.png; do
            [ ! -e "$dir/$final" ] || fail "$limit × $output: $final was written"
        done
        ok "$f0" "$limit × $output: exit 1, one line: $(cat "$tmp/err")"
        rm -rf "${dir:?}"/*
    done
}

with_file_limit() { (ulimit -f 100 && exec "$@"); }  # 100 KiB

full() {
    mkdir -p "$tmp/limited"
    full_cases "file-size limit" "File too large" "$tmp/limited" with_file_limit
    # A 256 KiB file system of our own, mounted in a private namespace.
    mkdir -p "$tmp/small"
    if ! unshare -rm true 2>/dev/null; then
        echo "skip: no user namespace for a small file system"
        return
    fi
    export -f full_cases no_inodes repeated_full fail ok one_line no_partials
    export capture tmp failures
    unshare -rm bash -c 'mount -t tmpfs -o size=256k tmpfs "$tmp/small" || exit 1
        status=0
        full_cases "full file system" "No space left on device" "$tmp/small" env
        no_inodes
        repeated_full
        exit $status' || status=1
}

# Frames that all show one picture (a range within one tick at 1000 fps):
# it is encoded once and its bytes written again under every later name. The
# file system is left room for the picture's first file and then one page
# more each run, so the disk fills at every point of the copies that follow
# (at their start, part-way, at a page boundary): each run ends with exit 1
# and the system's own reason, never another, and leaves no temporary file.
repeated_full() {
    local range=(--fps 1000 --from tick:100 --to 4.948 --size 160x120)
    local first=frame_004900.png code
    mkdir -p "$tmp/measured" "$tmp/repeated"
    "$capture" --frames "$tmp/measured" "${range[@]}" 2>"$tmp/err" ||
        { fail "repeated picture: the range cannot be written: $(cat "$tmp/err")"; return; }
    [ "$(sha256sum "$tmp/measured"/*.png | cut -c 1-64 | sort -u | wc -l)" -eq 1 ] ||
        { fail "repeated picture: the range shows more than one picture"; return; }
    mount -t tmpfs -o size=1m tmpfs "$tmp/repeated" || { fail "no tmpfs"; return; }
    local block pages extra free f0
    block=$(stat -f -c %S "$tmp/repeated")
    pages=$((($(stat -c %s "$tmp/measured/$first") + block - 1) / block))
    for extra in $(seq 1 $((2 * pages))); do
        rm -rf "${tmp:?}/repeated"/*
        free=$(stat -f -c %a "$tmp/repeated")
        head -c $(((free - pages - extra) * block)) /dev/zero >"$tmp/repeated/fill"
        code=0 f0=$failures
        "$capture" --frames "$tmp/repeated/f" "${range[@]}" 2>"$tmp/err" || code=$?
        [ $code -eq 1 ] || fail "repeated picture, $extra pages over one file: exit code $code, not 1"
        one_line "$tmp/err" "^demo-capture: cannot write .*/frame_[0-9]+\.png: No space left on device$" \
            "repeated picture, $extra pages over one file"
        no_partials "$tmp/repeated" "repeated picture, $extra pages over one file"
        ok "$f0" "repeated picture, $extra pages over one file: $(cat "$tmp/err")"
    done
    umount "$tmp/repeated"
}

# Frames on a file system out of inodes: with none left for the directory
# the run is refused before any work (exit 2); with one left, the directory
# is made and the first frame fails (exit 1), and the directory, empty, goes.
no_inodes() {
    local free code f0 left
    for free in 0 1; do
        left=$([ $free -eq 0 ] && echo "no inode left" || echo "one inode left")
        mkdir -p "$tmp/inodes"
        mount -t tmpfs -o size=1m,nr_inodes=$((1 + free)) tmpfs "$tmp/inodes" || { fail "no tmpfs"; return; }
        code=0 f0=$failures
        "$capture" --frames "$tmp/inodes/f" --to 1 --size 64x48 2>"$tmp/err" || code=$?
        [ $code -eq $((2 - free)) ] || fail "$left × frames: exit code $code, not $((2 - free))"
        one_line "$tmp/err" "^demo-capture: cannot (create directory|write) .*: No space left on device$" \
            "$left × frames"
        [ -z "$(ls -A "$tmp/inodes")" ] || fail "$left × frames: left $(ls -A "$tmp/inodes")"
        ok "$f0" "$left × frames: exit code $code, one line: $(cat "$tmp/err")"
        umount "$tmp/inodes"
    done
}

# children PID: the ids of PID's child processes.
children() { cat /proc/"$1"/task/*/children 2>/dev/null; }

# hold_worker PID DIR: stops (SIGSTOP) a child of PID while it has a
# temporary file of its own in DIR and sets held to its id; false when none
# has one just now.
hold_worker() {
    local worker
    for worker in $(children "$1"); do
        has_partial "$2" ".partial-$worker-*" || continue
        kill -STOP "$worker" 2>/dev/null || continue
        if has_partial "$2" ".partial-$worker-*"; then held=$worker; return 0; fi
        kill -CONT "$worker"  # it committed the file meanwhile: another try
    done
    return 1
}

# workers_try TRY: a worker killed, then one stopped when the run is.
workers_try() {
    # How long the kernel takes to end a killed worker and its parent to see
    # it, measured by the first case: on a busy machine seconds, which the
    # program cannot hurry and the stopped worker's SIGKILL waits for too.
    local try=$1 ending killed_ms=0
    for ending in killed stopped; do
        local dir=$tmp/workers-$ending f0=$failures held=""
        rm -rf "$dir"
        mkdir -p "$dir"
        env --default-signal=INT,TERM,HUP "$capture" --frames "$dir/f" --size 320x240 --jobs 2 \
            2>"$dir/err" &
        local pid=$!
        if ! wait_for 60 hold_worker $pid "$dir/f"; then
            fail "$ending worker: no worker was caught with a temporary file"
            kill -9 $pid; wait $pid; continue
        fi
        local code=0 start end ms=""
        start=$(date +%s%N)
        case $ending in
            killed)
                kill -KILL "$held"  # a stopped process still dies of SIGKILL
                wait $pid || code=$?
                end=$(date +%s%N)
                killed_ms=$(((end - start) / 1000000))
                [ $code -eq 1 ] || fail "killed worker: exit status $code, not 1"
                one_line "$dir/err" "^demo-capture: capture job [0-9]+ was ended by signal 9 \(Killed\)$" \
                    "killed worker"
                ;;
            stopped)
                slowdown_start
                kill -INT $pid
                wait $pid 2>/dev/null || code=$?
                end=$(date +%s%N)
                slowdown_stop
                local limit
                limit=$(($(stretched_ms "$stop_limit_ms") + killed_ms))
                ms=$(((end - start) / 1000000))
                [ $code -eq 130 ] || fail "stopped worker: exit status $code, not 130"
                [ "$ms" -le "$limit" ] ||
                    late "$try" "stopped worker: took $ms ms to stop, more than $limit ms ($stop_limit_ms ms × the machine's load, $SLOWDOWN_PERCENT %, and the $killed_ms ms a killed worker took to end)"
                one_line "$dir/err" "^demo-capture: stopped by SIGINT" "stopped worker"
                ;;
        esac
        no_partials "$dir" "$ending worker"
        ! running "$dir/" || fail "$ending worker: a worker still runs"
        local f bad=0
        for f in "$dir"/f/frame_*.png; do [ -e "$f" ] && { png_complete "$f" || bad=1; }; done
        [ $bad -eq 0 ] || fail "$ending worker: an incomplete frame was kept"
        [ "$again" -eq 1 ] ||
            ok "$f0" "$ending worker (pid $held): exit status $code after ${ms:-$killed_ms} ms, no temporary file or worker left"
    done
}

workers_cases() {
    local try
    for try in $(seq "$tries"); do
        again=0
        workers_try "$try"
        [ "$again" -eq 1 ] || break
    done
}

stderr_cases() {
    local dir=$tmp/stderr f0=$failures
    mkdir -p "$dir"
    # The reader of standard error is gone before the first progress report.
    "$capture" --frames "$dir/f" --size 160x120 2>&1 >/dev/null | true
    local code=${PIPESTATUS[0]}
    [ "$code" -eq 1 ] || fail "closed standard error: exit status $code, not 1 (141 is SIGPIPE)"
    no_partials "$dir" "closed standard error"
    ok "$f0" "closed standard error: exit status $code, no temporary file left"
}

nogl() {
    local dir=$tmp/nogl code=0 f0=$failures
    mkdir -p "$dir"
    LIBGL_DRIVERS_PATH=/nonexistent "$capture" --audio "$dir/s.wav" --from 1 --to 3 2>"$dir/err" || code=$?
    [ $code -eq 0 ] || fail "sound without OpenGL: exit code $code: $(cat "$dir/err")"
    [ "$(stat -c %s "$dir/s.wav" 2>/dev/null)" = $((44 + 2 * 44100 * 4)) ] ||
        fail "sound without OpenGL: $dir/s.wav is not 2 s long"
    one_line "$dir/err" "^demo-capture: wrote .*/s.wav " "sound without OpenGL"
    ok "$f0" "sound without OpenGL: $(cat "$dir/err")"
    code=0 f0=$failures
    LIBGL_DRIVERS_PATH=/nonexistent "$capture" --frame 1 "$dir/one.png" 2>"$dir/err" || code=$?
    [ $code -eq 1 ] || fail "a frame without OpenGL: exit code $code, not 1"
    one_line "$dir/err" "^demo-capture: no offscreen OpenGL context \(.+\)$" "a frame without OpenGL"
    no_partials "$dir" "a frame without OpenGL"
    ok "$f0" "a frame without OpenGL: exit 1, one line: $(cat "$dir/err")"
}

case $group in
    signals) signals ;;
    ffmpeg) ffmpeg_cases ;;
    full) full ;;
    workers) workers_cases ;;
    stderr) stderr_cases ;;
    nogl) nogl ;;
    *) echo "unknown group $group"; exit 2 ;;
esac
exit $status
