# The web preset's toolchain: Emscripten's own CMake toolchain file, from
# Debian's emscripten package unless EMSCRIPTEN_ROOT names another.
if(DEFINED ENV{EMSCRIPTEN_ROOT})
    set(DEMO_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN_ROOT})
else()
    set(DEMO_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${DEMO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
