/*
 * Renders nothing: prints a reason to stderr, leaves the vector untouched and returns false.
 */
#include "shell/capture/music_render.h"

#include <cstdio>

namespace demo {

bool renderShowMusic(std::int64_t, std::int64_t, std::vector<std::int16_t>&) {
    std::fprintf(stderr, "demo-capture: the show has no music yet\n");
    return false;
}

}  // namespace demo
