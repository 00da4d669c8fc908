#!/usr/bin/env bash
# Writes docs/performance.md from fresh measurements: builds the release
# preset, runs demo-capture --benchmark over the whole show (on every core,
# then confined to two) and with --floor over Metaballs to 3D Plasma, times a
# capture to PNG files (at 60 and 20 fps) and to video, measures
# the processor time of the real demo in its window under Xvfb
# (bench/window_cpu.sh), runs the micro-benchmarks (bench/demo_bench) and,
# where the web build and its browser driver are there (scripts/setup-web.sh,
# the web preset), times the page (tools/web-bench.sh); the prose after the figures comes
# from tools/performance-notes.md. The file is never edited by hand: change
# the notes or this script and rerun. Takes about eight minutes.
# Needs the test tools (Google Benchmark, ffmpeg, Xvfb): scripts/setup-debian.sh --tests
# Usage: tools/performance-report.sh [OUT]   (default docs/performance.md)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/performance.md}
jobs=${JOBS:-$(nproc)}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null
capture=build/release/demo-capture
bench=build/release/bench/demo_bench
[ -x "$bench" ] || { echo "$bench was not built: install Google Benchmark (bash scripts/setup-debian.sh --tests)" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed (bash scripts/setup-debian.sh --tests)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/log

# run NAME COMMAND...: runs the command with its standard error in the log
# (shown if it fails) and its standard output in $work/NAME.
run() {
    local name=$1
    shift
    echo "performance-report: $name" >&2
    "$@" >"$work/$name" 2>"$log" || { cat "$log" >&2; exit 1; }
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# capture_speed HOW: frames per second and seconds of a 20 s capture.
capture_speed() {
    local start end frames=1200
    start=$(now_ms)
    case $1 in
        png) run capture-png "$capture" --from 60 --to 80 --frames "$work/frames" ;;
        video) run capture-video "$capture" --from 60 --to 80 --video "$work/clip.mp4" ;;
        png20)
            frames=400
            run capture-png20 "$capture" --from 60 --to 80 --fps 20 --frames "$work/frames20"
            ;;
    esac
    end=$(now_ms)
    awk -v ms=$((end - start)) -v n=$frames 'BEGIN { printf "%.0f frames per second (%.1f s)", n / (ms / 1000), ms / 1000 }'
}

# capture_seconds FPS: seconds of one job capturing ticks 2000 to 2100 to PNG files.
capture_seconds() {
    local start end
    rm -rf "$work/cost"
    start=$(now_ms)
    run "capture-cost-$1" "$capture" --jobs 1 --fps "$1" --from tick:2000 --to tick:2100 --frames "$work/cost"
    end=$(now_ms)
    awk -v ms=$((end - start)) 'BEGIN { printf "%.2f", ms / 1000 }'
}

started=$(date -u '+%Y-%m-%d %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run show "$capture" --benchmark
run two-cores taskset -c 0,1 "$capture" --benchmark
run floor "$capture" --benchmark --floor --from tick:621 --to tick:3105
png_speed=$(capture_speed png)
png20_speed=$(capture_speed png20)
video_speed=$(capture_speed video)
cost60=$(capture_seconds 60)
cost20=$(capture_seconds 20)
run window-cpu bash bench/window_cpu.sh build/release/demo 30
run micro "$bench" --benchmark_color=false
if [ -f build/web/site/index.html ] && [ -d tests/web/node_modules ]; then
    run web bash tools/web-bench.sh build/web/site
else
    echo "not measured: no web build (bash scripts/setup-web.sh && cmake --preset web && cmake --build --preset web)" >"$work/web"
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
mesa=$(dpkg-query -W -f '${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown)

mkdir -p "$(dirname "$out")"
{
    cat <<EOF
# Performance

<!-- Written by tools/performance-report.sh from its measurements, followed
by tools/performance-notes.md; do not edit by hand: change those and rerun. -->

How fast the show draws where Mesa's llvmpipe rasterises in software, and
how much processor time it takes. The targets, with two rasteriser threads
(\`LP_NUM_THREADS=2\`) at 800 × 600: every effect's median picture at most
16.7 ms (60 frames per second) and its 99th percentile at most 33 ms;
start-up, from program start to the first frame with all geometry and fonts
built, under 1 s; the costliest tick under 5 ms on one core.

## Reproducing

The whole page, from a release build the script makes itself (about eight
minutes; it needs the test tools, \`bash scripts/setup-debian.sh --tests\`):

\`\`\`sh
bash tools/performance-report.sh           # writes docs/performance.md
\`\`\`

One measurement at a time, after \`cmake --build --preset release\`:

\`\`\`sh
build/release/demo-capture --benchmark                   # the whole show, 60 fps
taskset -c 0,1 build/release/demo-capture --benchmark    # the same on two cores
build/release/demo-capture --benchmark --floor --from tick:621 --to tick:3105
build/release/demo-capture --benchmark --fps 20 --from tick:2485 --to tick:3105   # 3D Plasma only
bash bench/window_cpu.sh build/release/demo 30           # the real window under Xvfb
build/release/bench/demo_bench                           # micro-benchmarks
build/release/bench/demo_bench --benchmark_filter='Extraction|FieldTick'
\`\`\`

Figures on a shared machine move by up to a fifth from run to run with the
other work on it; compare runs made close together. A change that should
not change the show proves it with
\`tools/show-fingerprint.sh build/release/demo-capture DIR\`: checksums of
frames across all six effects and of the first 30 s of sound, to diff
before and after.

## Current figures

Measured $started: $(nproc) cores, Mesa $mesa,
\`LP_NUM_THREADS=$LP_NUM_THREADS\`, optimised build; load average
$load_before before the run and $load_after after it.

### The whole show: \`demo-capture --benchmark\`

800 × 600, 60 frames per second of show time:

\`\`\`text
$(cat "$work/show")
\`\`\`

### On two cores: \`taskset -c 0,1 demo-capture --benchmark\`

The main thread and the two rasteriser threads share two cores:

\`\`\`text
$(cat "$work/two-cores")
\`\`\`

### The driver floor: \`--benchmark --floor --from tick:621 --to tick:3105\`

Metaballs to 3D Plasma, each picture drawn a second time from the surfaces
already extracted (the same draw calls with every array in memory):

\`\`\`text
$(sed -n '/^Driver floor/,/^$/p' "$work/floor")
\`\`\`

### Capture speed

Twenty seconds of show from 60 s, at 800 × 600:

| output | frames | speed |
|---|---|---|
| PNG files (\`--frames\`), 60 fps | 1,200 | $png_speed |
| PNG files, 20 fps | 400 | $png20_speed |
| H.264/AAC video (\`--video\`), 60 fps | 1,200 | $video_speed |

One job (\`--jobs 1\`) capturing ticks 2000 to 2100 to PNG files takes
$cost60 s at 60 fps and $cost20 s at 20 fps: a frame after no new tick is
the picture before it again, written without drawing it. The whole show is
14,924 frames at 60 fps.

### The demo in its window: \`bench/window_cpu.sh build/release/demo 30\`

30 s of the real show in its 800 × 600 window under Xvfb (no vsync there),
after its first 2 s; all threads, user and system time:
$(cat "$work/window-cpu")

### Micro-benchmarks: \`build/release/bench/demo_bench\`

Times per call:

\`\`\`text
$(cat "$work/micro")
\`\`\`

### In a web page: \`tools/web-bench.sh\`

The web build (\`build/web/site\`) in headless Chromium, WebGL 2 on
SwiftShader (Chromium's software rasteriser, not llvmpipe), 800 × 600: the
page load up to the question, then every tick of the show with its picture
(the tick, the picture drawn, the rasteriser waited for), per effect:

\`\`\`text
$(cat "$work/web")
\`\`\`

EOF
    cat tools/performance-notes.md
} >"$out.partial"
mv "$out.partial" "$out"
echo "performance-report: wrote $out" >&2
