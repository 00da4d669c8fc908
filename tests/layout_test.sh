#!/usr/bin/env bash
# Keeps the platform seam where it belongs: only shell/ includes SDL, and sim/
# includes neither SDL nor OpenGL, so simulation tests need no context.
set -u
cd "$1"
status=0
if hits=$(grep -rnE '#include[[:space:]]*[<"](SDL2?/|SDL\.h)' scenes render sim effects data app 2>/dev/null); then
    echo "SDL included outside shell/:"; echo "$hits"; status=1
fi
if hits=$(grep -rnE '#include[[:space:]]*[<"](GL/|SDL2?/|SDL\.h)' sim 2>/dev/null); then
    echo "sim/ includes GL or SDL:"; echo "$hits"; status=1
fi
[ $status -eq 0 ] && echo "layout ok"
exit $status
