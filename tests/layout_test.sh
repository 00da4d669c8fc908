#!/usr/bin/env bash
# Keeps the layers apart. Bottom to top:
#   base/  platform/  sim/  render/  scenes/  effects/  shell/  capture/  app/
# (data/ holds only the module bytes). A file may include its own layer and
# those below it; an include pointing up the stack fails, with no exceptions.
# Only platform/ includes SDL, ALSA, fontconfig, FreeType, libxmp or an OS
# header; base/ and sim/ include no GL, and sim/'s tests draw nothing.
# docs/architecture.md draws the same picture.
# Usage: layout_test.sh SOURCE_DIR
set -u
cd "$1"
status=0
fail() { echo "$1"; echo "$2"; status=1; }

rank() {
    case $1 in
        base) echo 0 ;; data) echo 0 ;; platform) echo 1 ;; sim) echo 2 ;; render) echo 3 ;;
        scenes) echo 4 ;; effects) echo 5 ;; shell) echo 6 ;; capture) echo 7 ;; app) echo 8 ;;
        *) echo -1 ;;
    esac
}

while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include[[:space:]]*"([^"]+)".*/\1/' <<<"${line#*:*:}")
    from=${file%%/*}
    to=${included%%/*}
    rf=$(rank "$from")
    rt=$(rank "$to")
    [ "$rf" -lt 0 ] || [ "$rt" -lt 0 ] && continue
    if [ "$rt" -gt "$rf" ]; then
        fail "include up the stack ($from/ is below $to/):" "$line"
    fi
done < <(grep -rnE '#include[[:space:]]*"[a-z_]+/' base platform data sim render scenes effects shell capture app)

if hits=$(grep -rnE '#include[[:space:]]*<(SDL2?/|SDL\.h|alsa/|fontconfig/|ft2build\.h|freetype/|windows\.h|xmp\.h)' \
        base data sim render scenes effects shell capture app 2>/dev/null); then
    fail "a platform library included outside platform/:" "$hits"
fi
if hits=$(grep -rnE '#include[[:space:]]*<(GL/|SDL2?/|SDL\.h)' base sim 2>/dev/null); then
    fail "base/ or sim/ includes GL or SDL:" "$hits"
fi
# sim/ computes and never draws: its tests run without a GL context.
if hits=$(grep -rnE '#include[[:space:]]*(<GL/|"render/|"tests/support/gl_fixture)' tests/sim 2>/dev/null); then
    fail "a test of sim/ draws:" "$hits"
fi
[ $status -eq 0 ] && echo "layout ok"
exit $status
