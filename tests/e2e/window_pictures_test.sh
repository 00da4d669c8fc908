#!/usr/bin/env bash
# The window shows demo-capture's pictures. Under a private Xvfb server,
# window-frame draws the show's frame at a tick in the demo's window exactly
# as the demo draws it, and takes a screenshot of the client area; the
# capture draws the same tick offscreen (--frame tick:N). Checked:
#   - one tick of each effect, 800 x 600: drawn with a 16-bit depth buffer,
#     the screenshot's RGB equals the capture's byte for byte;
#   - the window resized to 880 x 660 before the frame: equal to the
#     capture at that size;
#   - a window opened with the visual SDL would choose by itself (--deep),
#     with a 32-bit depth buffer, as on a machine without a 16-bit visual:
#     drawn into the 16-bit offscreen target of the drawable's size, resized
#     too; at most 0.5 % of the pixels differ (the target's rows are mirrored
#     against the window's, which moves a few pixels by a level), where the
#     window's own depth buffer leaves slivers over more;
#   - --aa 4: drawn straight into the multisampled window, anti-aliased, so
#     the edges differ from the plain picture;
#   - that window and a driver without framebuffer objects: drawn straight
#     into the 32-bit depth buffer, one line on standard error says so.
# Pictures and differences go to OUTPUT_DIR.
# Usage: window_pictures_test.sh WINDOW_FRAME DEMO_CAPTURE OUTPUT_DIR
set -euo pipefail
window_frame=$1
capture=$2
out=$3
X11_CLOSE=""
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=x11  # the screenshots are X11's
command -v compare >/dev/null || { echo "FAIL: ImageMagick is not installed"; exit 1; }
mkdir -p "$out"
start_xvfb
status=0

# differing A.png B.png DIFF.png: prints how many pixels differ in RGB (all
# of them when the two cannot be compared, with a line on standard error).
differing() {
    local n
    n=$(compare -metric AE -alpha off "$1" "$2" "$3" 2>&1 || true)
    if [[ ! $n =~ ^[0-9]+$ ]]; then
        echo "cannot compare $1 with $2: $n" >&2
        n=999999999
    fi
    echo "$n"
}

# capture_at TICK SIZE: prints the capture's picture of TICK at SIZE, made once.
capture_at() {
    local file=$out/capture_${2}_$1.png
    if [ ! -s "$file" ]; then
        "$capture" --size "$2" --frame "tick:$1" "$file" >/dev/null 2>"$out/capture.err" ||
            { echo "FAIL: demo-capture --frame tick:$1 --size $2:" >&2; cat "$out/capture.err" >&2; return 1; }
    fi
    echo "$file"
}

# window_at NAME TICK [window-frame options]: draws TICK in the window as
# $out/window_NAME_TICK.png; sets drawn ("depth D samples S") and err (its
# standard error's file).
window_at() {
    local name=$1 tick=$2
    shift 2
    err=$out/window_${name}_$tick.err
    shot=$out/window_${name}_$tick.png
    drawn=$("$window_frame" "$@" "$tick" "$shot" 2>"$err") ||
        { echo "FAIL: window-frame $* $tick:"; cat "$err"; return 1; }
}

# equal_to_capture TICK SIZE NAME [window-frame options]: the window's picture is the capture's.
equal_to_capture() {
    local tick=$1 size=$2 name=$3
    shift 3
    window_at "$name" "$tick" "$@" || return 1
    local captured
    captured=$(capture_at "$tick" "$size") || return 1
    local n
    n=$(differing "$shot" "$captured" "$out/difference_${name}_$tick.png")
    if [ "$drawn" != "depth 16 samples 0" ] || [ "$n" != 0 ]; then
        echo "FAIL: tick $tick ($name, $size): drawn with $drawn, $n pixels differ from the capture"
        return 1
    fi
    [ ! -s "$err" ] || { echo "FAIL: tick $tick ($name) said:"; cat "$err"; return 1; }
    echo "ok: tick $tick ($name, $size): drawn with $drawn, the capture's picture byte for byte"
}

# near_capture TICK SIZE NAME [window-frame options]: drawn with 16 depth bits
# and at most 0.5 % of the pixels differ.
near_capture() {
    local tick=$1 size=$2 name=$3
    shift 3
    window_at "$name" "$tick" "$@" || return 1
    local captured
    captured=$(capture_at "$tick" "$size") || return 1
    local n pixels limit
    n=$(differing "$shot" "$captured" "$out/difference_${name}_$tick.png")
    pixels=$((${size%x*} * ${size#*x}))
    limit=$((pixels / 200))
    if [ "$drawn" != "depth 16 samples 0" ] || [ "$n" -gt "$limit" ]; then
        echo "FAIL: tick $tick ($name, $size): drawn with $drawn, $n pixels differ from the capture (at most $limit)"
        return 1
    fi
    [ ! -s "$err" ] || { echo "FAIL: tick $tick ($name) said:"; cat "$err"; return 1; }
    echo "ok: tick $tick ($name, $size): drawn with $drawn, $n pixels differ from the capture"
}

# One tick of each effect: Torsion & Fractal's landscape cliffs, Metaballs,
# the Tunnel, Spiral + Branches, 3D Plasma, the credits.
for tick in 315 1000 1500 2033 2800 4000; do
    equal_to_capture "$tick" 800x600 plain || status=1
done
for tick in 315 2033; do
    equal_to_capture "$tick" 880x660 resized --size 880x660 || status=1
done

near_capture 315 800x600 deep --deep || status=1
near_capture 2033 880x660 deep_resized --deep --size 880x660 || status=1

# An OpenGL 2.1 driver without ARB_framebuffer_object.
no_framebuffer_objects() {
    export MESA_GL_VERSION_OVERRIDE=2.1 MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object
    window_at no_framebuffer_objects 315 --deep || return 1
    unset MESA_GL_VERSION_OVERRIDE MESA_EXTENSION_OVERRIDE
    [ "$drawn" != "depth 16 samples 0" ] ||
        { echo "FAIL: without framebuffer objects: drawn with $drawn, not the window's own"; return 1; }
    expect_stderr "$err" "^demo: the window's depth buffer has [0-9]* bits, not 16, and the OpenGL driver has no framebuffer objects" ||
        return 1
    echo "ok: without framebuffer objects: drawn with $drawn, the window's own, and one line says so"
}
no_framebuffer_objects || status=1
unset MESA_GL_VERSION_OVERRIDE MESA_EXTENSION_OVERRIDE

tick=2033
if window_at aa4 "$tick" --aa 4; then
    n=$(differing "$shot" "$(capture_at "$tick" 800x600)" "$out/difference_aa4_$tick.png")
    if [[ $drawn != "depth "*" samples 1" ]] || [ "$n" -lt 1000 ]; then
        echo "FAIL: --aa 4: drawn with $drawn, $n pixels differ from the plain picture"
        status=1
    else
        echo "ok: --aa 4: drawn with $drawn (multisampled), $n pixels differ from the plain picture"
    fi
else
    status=1
fi
exit $status
