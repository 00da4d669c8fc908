#!/usr/bin/env bash
# Records with apitrace (Debian package apitrace) the GL and EGL calls of
# `demo-capture --frame tick:N` for a tick in each effect and fade, as text in
# which pointers and blobs are normalised, so that two runs of one binary give
# the same files and a changed call, order or argument shows:
#   tools/gl-calls.sh build/release/demo-capture before    # before/tick_N.txt
#   ... change, rebuild ...
#   tools/gl-calls.sh build/release/demo-capture after
#   tools/gl-calls.sh --compare before after   # a line per tick; exit 1 if any differs
# A dump is the whole run, a call a line: context creation, start-up (display
# lists), the one frame, its read-back, teardown. Client-array pointer calls
# show only as each draw's state ("// fake" lines: apitrace's way).
# OUT_DIR also keeps each trace (tick_N.trace); extra arguments go to demo-capture.
set -euo pipefail

ticks=(5 300 615 640 1000 1343 1600 1800 2200 2500 2900 3200 4000 5000)

# Dump (argument 1, from `apitrace dump --blobs` run in directory argument 2)
# to standard output with what varies between runs replaced.
normalise=$(cat <<'EOF'
import hashlib, os, re, sys
dump, blobs = sys.argv[1], sys.argv[2]
pointers = {}
def pointer(m):
    return "ptr:%d" % pointers.setdefault(m.group(0), len(pointers) + 1)
def blob(m):
    data = open(os.path.join(blobs, m.group(1)), "rb").read()
    if len(data) <= 32:
        return "blob(%d bytes: %s)" % (len(data), data.hex())
    return "blob(%d bytes, sha256 %s)" % (len(data), hashlib.sha256(data).hexdigest()[:16])
out = open(sys.stdout.fileno(), "w", encoding="utf-8", errors="surrogateescape", closefd=False)
for line in open(dump, encoding="utf-8", errors="surrogateescape"):
    if line.startswith("// process.name = "):
        line = '// process.name = "%s"\n' % os.path.basename(line[18:].strip().strip('"'))
    line = re.sub(r"blob\(\"(blob_call[0-9]+\.bin)\"\)", blob, line)
    # Above 32 bits: no GL enum, bitfield or offset, only an address.
    line = re.sub(r"\b0x[0-9a-fA-F]{9,}\b", pointer, line)
    out.write(line)
EOF
)

calls() { grep -vc '^//' "$1" || true; }

if [[ ${1:-} == --compare ]]; then
    [[ $# == 3 ]] || { echo "usage: $0 --compare BEFORE_DIR AFTER_DIR" >&2; exit 2; }
    before=$2
    after=$3
    status=0
    found=$(for f in "$before"/tick_*.txt "$after"/tick_*.txt; do basename "$f"; done |
        sed -n 's/^tick_\([0-9]*\)\.txt$/\1/p' | sort -nu)
    [[ -n $found ]] || { echo "no tick_N.txt in $before or $after" >&2; exit 2; }
    for t in $found; do
        b=$before/tick_$t.txt
        a=$after/tick_$t.txt
        if [[ ! -f $b || ! -f $a ]]; then
            echo "tick $t: DIFFERENT, only in $([[ -f $b ]] && echo "$before" || echo "$after")"
            status=1
        elif cmp -s "$b" "$a"; then
            echo "tick $t: same ($(calls "$b") calls)"
        else
            first=$(cmp "$b" "$a" 2>/dev/null | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
            changed=$(diff "$b" "$a" | grep -c '^[<>]' || true)
            echo "tick $t: DIFFERENT ($(calls "$b") -> $(calls "$a") calls, $changed lines" \
                "differ from line ${first:-?}): diff $b $a"
            status=1
        fi
    done
    exit $status
fi

[[ $# -ge 2 ]] || { echo "usage: $0 CAPTURE OUT_DIR [demo-capture options] | $0 --compare BEFORE_DIR AFTER_DIR" >&2; exit 2; }
command -v apitrace >/dev/null || { echo "$0: needs apitrace (apt-get install apitrace)" >&2; exit 1; }
capture=$(realpath "$1")
out=$2
shift 2
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Called where set -e does not hold (a || list): each step says if it fails.
one_tick() {
    local t=$1 dir=$work/$1
    shift
    mkdir "$dir" && rm -f "$out/tick_$t.trace" || return 1
    if ! apitrace trace --api egl -o "$out/tick_$t.trace" \
        "$capture" --frame "tick:$t" "$dir/frame.png" "$@" >"$dir/log" 2>&1 ||
        [[ ! -s $dir/frame.png ]]; then
        echo "tick $t: demo-capture failed under apitrace:" >&2
        cat "$dir/log" >&2
        return 1
    fi
    if ! { (cd "$dir" && apitrace dump -v --blobs --color=never --call-nos=no --multiline=no \
        "$out/tick_$t.trace" >dump.txt) &&
        python3 -c "$normalise" "$dir/dump.txt" "$dir" >"$dir/tick_$t.txt" &&
        mv "$dir/tick_$t.txt" "$out/tick_$t.txt"; }; then
        echo "tick $t: apitrace dump or its normalising failed" >&2
        return 1
    fi
    rm -rf "$dir"
    echo "tick $t: $(calls "$out/tick_$t.txt") calls"
}

# A few ticks at once; each dump takes a core and up to some 100 MB of blobs.
parallel=$(nproc)
((parallel > 4)) && parallel=4
for t in "${ticks[@]}"; do
    { one_tick "$t" "$@" || touch "$work/failed"; } &
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
done
wait
[[ ! -e $work/failed ]]
