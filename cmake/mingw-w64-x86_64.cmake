# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads),
# linked statically: demo.exe needs no DLL beside it. Programs built for the
# target run under Wine through cmake/wine-run.sh (tests, test discovery).
# DEMO_WINDOWS_DEPS: the folder of the target's own libraries, each a prefix
# (libxmp, from scripts/setup-windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED CACHE{DEMO_WINDOWS_DEPS} OR DEFINED DEMO_WINDOWS_DEPS)
    file(GLOB deps LIST_DIRECTORIES true "${DEMO_WINDOWS_DEPS}/*")
    foreach(dep IN LISTS deps)
        file(REAL_PATH "${dep}" real)
        list(APPEND CMAKE_FIND_ROOT_PATH "${real}")
        set(ENV{PKG_CONFIG_LIBDIR} "$ENV{PKG_CONFIG_LIBDIR}:${real}/lib/pkgconfig")
    endforeach()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")
