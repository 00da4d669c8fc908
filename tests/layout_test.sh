#!/usr/bin/env bash
# Keeps the layers apart. Bottom to top:
#   base/  platform/  sim/  render/  scenes/  effects/  shell/  capture/  app/
# (data/ holds only the module bytes). A file may include its own layer and
# those below it; an include pointing up the stack fails, except for the ties
# the design itself makes, listed below with their reason. Only platform/
# includes SDL, ALSA, fontconfig, FreeType, libxmp or an OS header (POSIX,
# Linux or Win32: processes, signals, files, threads, clocks; the tests and
# tools may); sim/ includes no GL.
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

# Upward includes the design makes on purpose: "including folder|included file".
ties=(
    # Animators drive transform nodes; particles and the polygonizer write
    # drawn vertices, and the polygonizer is drawn as a mesh.
    "sim|render/transform_node.h" "sim|render/mesh.h"
    # Every scene draws into the one window and sets its camera and lights.
    "render|shell/render_window.h" "scenes|shell/render_window.h"
    "effects|shell/render_window.h" "effects|shell/camera.h" "effects|shell/light.h"
)
allowed() {  # from-folder, included path
    local tie
    for tie in "${ties[@]}"; do
        local from=${tie%%|*} to=${tie#*|}
        [[ ($from == "*" || $from == "$1") && $to == "$2" ]] && return 0
    done
    return 1
}

while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include[[:space:]]*"([^"]+)".*/\1/' <<<"${line#*:*:}")
    from=${file%%/*}
    to=${included%%/*}
    rf=$(rank "$from")
    rt=$(rank "$to")
    [ "$rf" -lt 0 ] || [ "$rt" -lt 0 ] && continue
    if [ "$rt" -gt "$rf" ] && ! allowed "$from" "$included"; then
        fail "include up the stack ($from/ is below $to/):" "$line"
    fi
done < <(grep -rnE '#include[[:space:]]*"[a-z_]+/' base platform data sim render scenes effects shell capture app)

if hits=$(grep -rnE '#include[[:space:]]*<(SDL2?/|SDL\.h|alsa/|fontconfig/|ft2build\.h|freetype/|windows\.h|xmp\.h)' \
        data sim render scenes effects shell capture app 2>/dev/null); then
    fail "a platform library included outside platform/:" "$hits"
fi
# The system's own headers: POSIX and Linux, then Win32. <csignal> too: the
# signals a program catches are the platform's (platform/stop_signals.h).
os_headers='unistd\.h|sys/|signal\.h|csignal|fcntl\.h|spawn\.h|poll\.h|dirent\.h|sched\.h'
os_headers+='|time\.h|pthread\.h|semaphore\.h|dlfcn\.h|termios\.h|pwd\.h|grp\.h|syslog\.h'
os_headers+='|netdb\.h|netinet/|arpa/|linux/|asm/'
os_headers+='|windows\.h|winsock2?\.h|mmsystem\.h|io\.h|direct\.h|process\.h|shlobj\.h'
if hits=$(grep -rnE "#include[[:space:]]*<($os_headers)" \
        base data sim render scenes effects shell capture app bench 2>/dev/null); then
    fail "an OS header included outside platform/:" "$hits"
fi
if hits=$(grep -rnE '#include[[:space:]]*<(GL/|SDL2?/|SDL\.h)' sim 2>/dev/null); then
    fail "sim/ includes GL or SDL:" "$hits"
fi
[ $status -eq 0 ] && echo "layout ok"
exit $status
