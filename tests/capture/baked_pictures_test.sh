#!/usr/bin/env bash
# A build with DEMO_BAKED_GLYPHS=ON (the preset baked) draws the same show:
# its demo-capture against this build's, byte for byte, at a tick of each
# effect where its letters show (the carousel, the looping letters, the
# tunnel's, the two titles) and two of the credits (the slabs and the scroll,
# every line of it). The baked program runs with fontconfig told of no font
# at all and must link neither fontconfig nor FreeType: its letters come
# from the build alone. Pictures go to OUTPUT_DIR.
# Skipped (77) when the baked build is not there:
#   cmake --preset baked && cmake --build --preset baked
# Usage: baked_pictures_test.sh DEMO_CAPTURE BAKED_DEMO_CAPTURE OUTPUT_DIR
set -uo pipefail
capture=$1
baked=$2
out=$3
ticks=(300 1000 1600 2200 2900 4000 4500)
if [ ! -x "$baked" ]; then
    echo "SKIP: no baked build at $baked (cmake --preset baked && cmake --build --preset baked)"
    exit 77
fi
mkdir -p "$out/normal" "$out/baked" "$out/no-fonts/cache"
status=0
fail() { echo "FAIL: $*"; status=1; }

needed=$(readelf -d "$baked" | grep NEEDED)
for library in libfontconfig libfreetype; do
    if grep -q "$library" <<<"$needed"; then fail "$baked links $library"; fi
done
cat >"$out/no-fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$out/no-fonts/cache</cachedir></fontconfig>
CONF

# draw PROGRAM DIR [ENV...]: every tick's frame into DIR, all at once; the
# standard error of each in DIR/TICK.err.
draw() {
    local program=$1 dir=$2 t pids=()
    shift 2
    for t in "${ticks[@]}"; do
        env "$@" "$program" --frame "tick:$t" "$dir/tick_$t.png" 2>"$dir/$t.err" &
        pids+=($!)
    done
    local i
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || fail "$program --frame tick:${ticks[$i]}: exit $? ($(head -n 1 "$dir/${ticks[$i]}.err"))"
    done
}
draw "$capture" "$out/normal"
draw "$baked" "$out/baked" "FONTCONFIG_FILE=$out/no-fonts/fonts.conf"

for t in "${ticks[@]}"; do
    if grep -q "font face" "$out/baked/$t.err"; then
        fail "tick $t: the baked build asks for a font: $(grep "font face" "$out/baked/$t.err")"
    elif cmp -s "$out/normal/tick_$t.png" "$out/baked/tick_$t.png"; then
        echo "ok: tick $t: the same picture"
    else
        fail "tick $t: the pictures differ ($out/normal/tick_$t.png, $out/baked/tick_$t.png)"
    fi
done
exit $status
