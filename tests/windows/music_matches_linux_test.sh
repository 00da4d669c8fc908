#!/usr/bin/env bash
# The first 30 s of the music as the Windows build's player renders it
# (libxmp cross-built from Debian's source, render-music.exe under Wine) are
# byte for byte what the Linux build's player renders with Debian's libxmp.
# Usage: music_matches_linux_test.sh WINE_RUN RENDER_MUSIC_EXE RENDER_MUSIC OUTPUT_DIR
set -euo pipefail
wine_run=$1
windows=$2
linux=$3
out=$4
mkdir -p "$out"
"$wine_run" "$windows" "$out/windows.wav" 30 >/dev/null
"$linux" "$out/linux.wav" 30 >/dev/null
if ! cmp "$out/windows.wav" "$out/linux.wav"; then
    echo "FAIL: the two builds' music differs ($out/windows.wav, $out/linux.wav)"
    exit 1
fi
echo "ok: 30 s of music, $(stat -c %s "$out/linux.wav") bytes, identical in both builds"
