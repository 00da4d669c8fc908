# demo_show, the show itself (shell/ scenes/ render/ sim/ effects/ data/),
# for every build: its sources but those whose folder matches an EXCLUDE
# regex, the version demo --version prints (demo-capture's:
# capture/CMakeLists.txt) and the music module's bytes, compiled in: the show
# reads no file of its own.
function(add_show_library)
    cmake_parse_arguments(SHOW "" "" "EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        shell/*.cpp scenes/*.cpp render/*.cpp sim/*.cpp effects/*.cpp data/*.cpp)
    foreach(regex IN LISTS SHOW_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${regex}")
    endforeach()
    add_library(demo_show STATIC ${sources})
    target_include_directories(demo_show PUBLIC ${PROJECT_SOURCE_DIR})
    set_source_files_properties(shell/viewer_options.cpp PROPERTIES
        COMPILE_DEFINITIONS DEMO_VERSION="${PROJECT_VERSION}")
    set(music ${PROJECT_BINARY_DIR}/generated/music_module.cpp)
    add_custom_command(OUTPUT ${music}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/data/music.xm
            -DOUTPUT=${music} -P ${PROJECT_SOURCE_DIR}/data/embed_module.cmake
        DEPENDS data/music.xm data/embed_module.cmake
        COMMENT "Embedding data/music.xm")
    target_sources(demo_show PRIVATE ${music})
endfunction()
