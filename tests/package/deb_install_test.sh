#!/usr/bin/env bash
# The .deb on a fresh Debian 12: a minimal bookworm root (debootstrap
# --variant=minbase, from the mirror apt uses here), kept under
# ${DEMO_CACHE:-~/.cache/demo}/bookworm-minbase and used through an overlay
# (or a copy), so that every run starts from the same fresh system. There
#   apt-get install --no-install-recommends ./demo_VERSION_amd64.deb
# must bring everything the programs need through the package's Depends
# alone; then, from PATH inside the root, with neither display nor sound:
#   demo-capture --frame tick:300 x.png   writes an 800 × 600 PNG that is a
#                                         picture (an EGL context on Mesa's
#                                         llvmpipe), not one colour
#   demo --from tick:5070                 plays the show's last ticks unseen
#                                         and exits with code 0, saying only
#                                         that it has no display and no sound
#   demo --window --from tick:5070        the same in a window (GLX, llvmpipe)
#                                         on an Xvfb server, saying only that
#                                         it has no sound
# Skips (exit 77) without root or debootstrap.
# Usage: deb_install_test.sh PACKAGE.deb
set -euo pipefail
# inside BASE WORK DEB: the install and the runs, in a mount namespace of
# its own (unshare): the overlay and the root's /proc and /sys go with it,
# whatever happens.
inside() {
    local base=$1 work=$2 deb=$3
    root=$work/root
    mkdir -p "$root" "$work/upper" "$work/scratch"
    if mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/scratch" "$root" 2>/dev/null; then
        echo "the root: an overlay over $base"
    else
        cp -a "$base/." "$root/"
        echo "the root: a copy of $base"
    fi
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    cp "$work/sources.list" "$root/etc/apt/sources.list"
    cp "$work/$deb" "$root/tmp/$deb"
    in_root() {
        chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
    }
    status=0
    fail() { echo "FAIL: $*"; status=1; }

    if ! in_root apt-get update -qq >"$work/apt.log" 2>&1 ||
        ! in_root apt-get install -y -qq --no-install-recommends "/tmp/$deb" >>"$work/apt.log" 2>&1; then
        echo "FAIL: apt-get install ./$deb failed in a fresh bookworm root:"
        tail -n 30 "$work/apt.log"
        exit 1
    fi
    echo "ok: apt-get install --no-install-recommends ./$deb in a fresh bookworm root:" \
        "$(in_root dpkg-query -W -f '${Depends}' demo)"

    code=0
    in_root demo-capture --frame tick:300 /tmp/x.png >"$work/out" 2>"$work/err" || code=$?
    if [ $code -ne 0 ]; then
        fail "demo-capture --frame tick:300 x.png: exit code $code: $(cat "$work/err")"
    elif [ "$(head -c 8 "$root/tmp/x.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ] ||
        [ "$(od -An -j16 -N8 -tu1 "$root/tmp/x.png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')" != 800x600 ]; then
        fail "demo-capture --frame tick:300 x.png: not an 800 × 600 PNG"
    elif [ "$(convert "$root/tmp/x.png" -format '%[fx:standard_deviation > 0.05]' info:)" != 1 ]; then
        fail "demo-capture --frame tick:300 x.png: a picture of one colour, not Torsion & Fractal"
    else
        echo "ok: demo-capture --frame tick:300 x.png: an 800 × 600 PNG, $(stat -c %s "$root/tmp/x.png") bytes; $(cat "$work/err")"
    fi

    code=0
    in_root demo --from tick:5070 >"$work/out" 2>"$work/err" || code=$?
    unexpected=$(grep -v -E '^demo: (no display, the show runs unseen|no audio, the show plays silently|cannot open the audio device, the show plays silently)' "$work/err" || true)
    if [ $code -ne 0 ]; then
        fail "demo --from tick:5070: exit code $code: $(cat "$work/err")"
    elif ! grep -q '^demo: no display, the show runs unseen' "$work/err"; then
        fail "demo --from tick:5070: did not say it runs unseen: $(cat "$work/err")"
    elif [ -n "$unexpected" ]; then
        fail "demo --from tick:5070 said more than that it has no display and no sound: $unexpected"
    else
        echo "ok: demo --from tick:5070 played the show's end unseen, exit code 0:"
        sed 's/^/    /' "$work/err"
    fi

    # A window on an X server of our own, reached from the root through its
    # abstract socket: the GLX side of the package.
    local number_file=$work/display xvfb
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    xvfb=$!
    local end=$((SECONDS + 120))
    until [ -s "$number_file" ] || ! kill -0 $xvfb 2>/dev/null || [ "$SECONDS" -ge "$end" ]; do sleep 0.1; done
    if [ ! -s "$number_file" ]; then
        fail "Xvfb did not start"
    else
        code=0
        in_root env DISPLAY=":$(head -n 1 "$number_file")" demo --window --from tick:5070 \
            >"$work/out" 2>"$work/err" || code=$?
        unexpected=$(grep -v -E '^demo: (no audio|cannot open the audio device), the show plays silently' "$work/err" || true)
        if [ $code -ne 0 ]; then
            fail "demo --window --from tick:5070 on Xvfb: exit code $code: $(cat "$work/err")"
        elif [ -n "$unexpected" ]; then
            fail "demo --window --from tick:5070 on Xvfb said more than that it has no sound: $unexpected"
        else
            echo "ok: demo --window --from tick:5070 played the show's end in a window on Xvfb, exit code 0"
        fi
    fi
    kill $xvfb 2>/dev/null || true
    exit $status
}

if [ "${1:-}" = --inside ]; then
    shift
    inside "$@"
    exit
fi
deb=$(realpath -m "$1")
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing into a Debian root needs root (chroot, mount)"
    exit 77
fi
if ! command -v debootstrap >/dev/null; then
    echo "SKIP: debootstrap is not installed (bash scripts/setup-debian.sh --tests)"
    exit 77
fi
for tool in convert Xvfb; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (bash scripts/setup-debian.sh --tests)"; exit 1; }
done
[ -f "$deb" ] || {
    echo "FAIL: no package $deb; make it with:"
    echo "    cmake --preset release && cmake --build --preset release --target package"
    exit 1
}

# The Debian archives apt uses here (not third-party ones), each suite as a
# line "URI SUITE": the root gets the same, with its updates and security
# fixes, as the libraries the package was linked against may come from them.
mapfile -t archives < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(LABEL)' \
    'Created-By: Packages' 2>/dev/null | awk '$3 ~ /^Debian/ { print $1, $2 }' | sort -u)
mirror=http://deb.debian.org/debian/
for line in "${archives[@]}"; do
    [ "${line#* }" = bookworm ] && mirror=${line% *}
done
[ ${#archives[@]} -gt 0 ] || archives=("$mirror bookworm")

cache=${DEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/demo}
base=$cache/bookworm-minbase
mkdir -p "$cache"
(
    flock 9
    if [ ! -f "$base/.complete" ]; then
        echo "making $base (debootstrap --variant=minbase bookworm $mirror), once"
        rm -rf "$base.partial"
        if ! debootstrap --variant=minbase bookworm "$base.partial" "$mirror" >"$cache/debootstrap.log" 2>&1; then
            echo "FAIL: debootstrap failed ($cache/debootstrap.log):"
            tail -n 20 "$cache/debootstrap.log"
            exit 1
        fi
        rm -rf "$base"
        mv "$base.partial" "$base"
        touch "$base/.complete"
    fi
) 9>"$base.lock"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for line in "${archives[@]}"; do printf 'deb %s %s main\n' "${line% *}" "${line#* }"; done >"$work/sources.list"
cp "$deb" "$work/"

unshare --mount --propagation private bash "$0" --inside "$base" "$work" "$(basename "$deb")" </dev/null
