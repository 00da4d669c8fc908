#!/usr/bin/env bash
# Keeps the layers apart. Bottom to top:
#   base/  platform/  sim/  render/  scenes/  effects/  shell/  capture/  app/
# (data/ holds only the module bytes). A file may include its own layer and
# those below it; an include pointing up the stack fails, with no exceptions.
# Only platform/ includes SDL, ALSA, fontconfig, FreeType, libxmp, Emscripten or an OS
# header (POSIX, Linux or Win32: processes, signals, files, threads, clocks;
# the tests and tools may); only render/ and platform/ include GL (the tests
# and benchmarks may); base/ and sim/ include no GL, and sim/'s tests draw
# nothing. docs/architecture.md draws the same picture.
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

if hits=$(grep -rnE '#include[[:space:]]*<(SDL2?/|SDL\.h|alsa/|fontconfig/|ft2build\.h|freetype/|windows\.h|xmp\.h|emscripten/|emscripten\.h)' \
        base data sim render scenes effects shell capture app 2>/dev/null); then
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
# Drawing goes through render/'s device: GL only there and in the platform
# backends, which make the contexts.
if hits=$(grep -rnE '#include[[:space:]]*<(GL/|EGL/|GLES)' base data sim scenes effects shell capture app 2>/dev/null); then
    fail "GL included outside render/ and platform/:" "$hits"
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
