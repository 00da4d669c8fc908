# The web build (the web preset, Emscripten's toolchain): the show in a web
# page, from static files in build/web/site/: index.html, demo.js and
# demo.wasm. The OpenGL ES 3 device draws it through WebGL 2 (no GL 1.x, no
# GLU); platform/web/ is the backend; the letters are the glyph solids baked
# at build time (DEMO_BAKED_GLYPHS, with DEMO_HOST_BAKE_GLYPHS: bake-glyphs of
# a native build), without which the show plays without them. No tests, tools or capture:
# tests/web/ drives this build from the desktop build's CTest (label web).
add_subdirectory(platform)

# Only the OpenGL ES 3 device. The GL 1.x window and capture targets
# (framebuffer objects through GL 1.x's extension headers) are built, but the
# window makes them for the OpenGL 1.x device only.
include(cmake/show_library.cmake)
add_show_library(EXCLUDE "/render/gl1/")
target_compile_definitions(demo_show PUBLIC DEMO_GLES3)
target_link_libraries(demo_show PUBLIC demo_platform)

set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(demo app/web_main.cpp)
target_link_libraries(demo PRIVATE demo_show)
# The functions the page calls (app/web_main.cpp, platform/web/web_audio.cpp).
set(WEB_EXPORTS _main _malloc _free _demo_answer _demo_begin _demo_play_again _demo_ticks_run
    _demo_picture_at_tick _demo_picture_width _demo_picture_height _demo_music_pcm
    _demo_bench_tick
    _demo_web_audio_render)
list(JOIN WEB_EXPORTS "," WEB_EXPORT_LIST)
target_link_options(demo PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMAXIMUM_MEMORY=2147483648
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFILESYSTEM=0
    "-sEXPORTED_FUNCTIONS=${WEB_EXPORT_LIST}"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString")
set_target_properties(demo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
# The page itself, written by hand (Emscripten's HTML shell and minifier are not used).
add_custom_command(TARGET demo POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/index.html ${SITE_DIR}/index.html)
