#!/usr/bin/env bash
# How continuous the motion of a 60 fps capture is, stepped against
# --smooth: for a steady stretch of each effect and for crops of its fastest
# motions, the mean absolute difference of consecutive frames (frame-motion),
# how many pairs held the picture, and how even the moving pairs are. A
# stepped capture moves in one frame of three (a tick is 2.94 frames) and
# holds the other two; a smooth one moves at every frame, by about a third
# of a tick's step. Also writes a strip of consecutive frames per motion,
# stepped above smooth, for a look.
#   tools/continuity-report.sh BUILD_DIR OUT_DIR      (BUILD_DIR: build/release)
# Needs ImageMagick's montage for the strips.
set -euo pipefail
build=$1
out=$2
capture=$build/demo-capture
motion=$build/tools/frame-motion
mkdir -p "$out"

# name, first tick, ticks, crop (x y width height at 800 × 600; "" the whole picture)
rows=(
    "torsion|300|30|"
    "torsion-letters|300|30|0 0 400 250"
    "metaballs|1000|30|"
    "tunnel|1450|30|"
    "tunnel-wall|1450|30|0 0 300 600"
    "spiral|2000|30|"
    "spiral-title|2000|30|480 0 320 200"
    "plasma|2700|30|"
    "plasma-title|2700|30|440 430 360 140"
    "credits|3300|30|"
    "credits-slab|3398|24|300 300 500 300"
)

# frames FROM_TICK TICKS MODE: captures once per range and mode, into $out/MODE-FROM_TICK.
frames() {
    local dir=$out/$3-$1
    [ -d "$dir" ] && return 0
    local smooth=()
    [ "$3" = smooth ] && smooth=(--smooth)
    "$capture" "${smooth[@]}" --frames "$dir" --from "tick:$1" --to "tick:$(($1 + $2))" \
        --jobs 4 2>/dev/null
}

printf '%-16s %8s | %-22s | %-28s | %s\n' "" "" "stepped 60 fps" "smooth 60 fps" ""
printf '%-16s %8s | %5s %16s | %5s %10s %11s | %s\n' motion ticks held "per tick (0-255)" \
    held "per frame" "spread" "smooth / tick"
for row in "${rows[@]}"; do
    IFS='|' read -r name from ticks crop <<<"$row"
    frames "$from" "$ticks" stepped
    frames "$from" "$ticks" smooth
    first=$(ls "$out/smooth-$from" | head -1 | sed 's/^frame_0*//; s/\.png$//')
    end=$((first + $(ls "$out/smooth-$from" | wc -l)))
    # shellcheck disable=SC2086
    read -r _ pairs _ heldStepped _ tick _ _ <<<"$("$motion" "$out/stepped-$from" "$first" "$end" $crop)"
    # shellcheck disable=SC2086
    read -r _ _ _ heldSmooth _ frame _ spread <<<"$("$motion" "$out/smooth-$from" "$first" "$end" $crop)"
    printf '%-16s %8s | %2s/%-2s %16s | %2s/%-2s %10s %11s | %.2f\n' "$name" "$from+$ticks" \
        "$heldStepped" "$pairs" "$tick" "$heldSmooth" "$pairs" "$frame" "$spread" \
        "$(awk -v f="$frame" -v t="$tick" 'BEGIN { print (t > 0 ? f / t : 0) }')"
    # A strip of 9 frames from the tenth: stepped above smooth, the crop only.
    if command -v montage >/dev/null && [ -n "$crop" ]; then
        read -r x y w h <<<"$crop"
        pick=()
        for mode in stepped smooth; do
            for k in $(seq $((first + 10)) $((first + 18))); do
                pick+=("$(printf '%s/%s-%s/frame_%06d.png' "$out" "$mode" "$from" "$k")[${w}x${h}+${x}+${y}]")
            done
        done
        montage "${pick[@]}" -tile 9x2 -geometry +2+2 -background white "$out/strip-$name.png"
    fi
done
echo
echo "held: pairs of consecutive frames that show the same picture (under 1 % of the largest change)"
echo "per tick: the stepped pairs that moved; per frame: the smooth pairs; spread: their standard"
echo "deviation over their mean (0 = perfectly even); strips: $out/strip-*.png"
