#!/usr/bin/env bash
# One frame of the Windows build (frame-at-tick.exe under Wine, a memory
# bitmap over OSMesa) against the Linux build's (demo-capture, SDL offscreen
# over llvmpipe) at the same tick, in four effects whose titles or text are in
# the picture: at most 0.1 % of the pixels may differ by more than 10 %, which
# leaves room for the glyph outlines (GDI's against FreeType's) and nothing
# else. Torsion & Fractal is shown but not held to it: its landscape comes
# from the C library's rand(), which differs between msvcrt and glibc.
# Usage: compare_frames_test.sh WINE_RUN FRAME_AT_TICK_EXE DEMO_CAPTURE OUTPUT_DIR
set -euo pipefail
wine_run=$1
windows=$2
linux=$3
out=$4
command -v compare >/dev/null || { echo "FAIL: ImageMagick is not installed"; exit 1; }
mkdir -p "$out"
limit=480  # pixels: 0.1 % of 800 × 600
status=0
# tick, what it shows, held to the limit
cases=(
    "300 Torsion & Fractal, its title (rand() landscape) no"
    "700 Metaballs with its title letters yes"
    "1500 the tunnel yes"
    "2600 3D Plasma with its title yes"
    "4000 the credits yes"
)
for c in "${cases[@]}"; do
    tick=${c%% *}
    rest=${c#* }
    held=${rest##* }
    what=${rest% *}
    "$wine_run" "$windows" "$tick" "$out/windows_$tick.png" 2>"$out/windows_$tick.err" ||
        { echo "FAIL: frame-at-tick $tick"; cat "$out/windows_$tick.err"; exit 1; }
    "$linux" --frame "tick:$tick" "$out/linux_$tick.png" >/dev/null 2>&1 ||
        { echo "FAIL: demo-capture --frame tick:$tick"; exit 1; }
    differing=$(compare -metric AE -fuzz 10% "$out/windows_$tick.png" "$out/linux_$tick.png" \
        "$out/difference_$tick.png" 2>&1 || true)
    where=$(convert "$out/windows_$tick.png" "$out/linux_$tick.png" -compose difference -composite \
        -threshold 10% -format %@ info: 2>/dev/null)
    [ "$differing" -gt 0 ] || where=nowhere
    line="tick $tick ($what): $differing pixels differ, within $where"
    if [ "$held" = yes ] && [ "$differing" -gt "$limit" ]; then
        echo "FAIL: $line, more than $limit"
        status=1
    else
        echo "ok: $line"
    fi
done
exit $status
