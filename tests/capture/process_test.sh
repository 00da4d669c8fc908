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
#            fails is told in one line; names ffmpeg would misread are kept
#   full     a file-size limit and a full file system × every output: exit 1,
#            one line, nothing under the final name; frames where no inode is
#            left for the directory (exit 2) or for the first frame (exit 1)
#   stderr   a standard error whose reader is gone ends the run (exit 1,
#            not SIGPIPE) without leaving a temporary file
#   nogl     sound alone needs no OpenGL; pictures without it fail in one line
# Nothing waits for a time: each wait polls for what it waits for, up to
# WAIT seconds (default 120), a bound no machine should come near.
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

signals() {
    local sig output
    for sig in INT TERM HUP; do
        for output in frames video sound frame; do
            local dir=$tmp/$sig-$output f0=$failures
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
                fail "$sig × $output: the run never got going"; kill -9 $pid; wait $pid; continue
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
                fail "$sig × $output: took $ms ms to stop, more than $limit ms ($stop_limit_ms ms × the machine's load, $SLOWDOWN_PERCENT %)"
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
            ok "$f0" "$sig × $output: exit status $code after $ms ms (at most $limit), one line"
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
    PATH=$tmp/stalled:$PATH "$capture" --video "$dir/v.mp4" --size 64x48 --to 1 2>"$dir/err" || code=$?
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
    export -f full_cases no_inodes fail ok one_line no_partials
    export capture tmp failures
    unshare -rm bash -c 'mount -t tmpfs -o size=256k tmpfs "$tmp/small" || exit 1
        status=0
        # Mostly "No space left on device"; with writers racing for the last
        # pages tmpfs can say "Input/output error".
        full_cases "full file system" "(No space left on device|Input/output error)" "$tmp/small" env
        no_inodes
        exit $status' || status=1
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
    stderr) stderr_cases ;;
    nogl) nogl ;;
    *) echo "unknown group $group"; exit 2 ;;
esac
exit $status
