#include "capture/music_render.h"

#include <cstdio>

#include "data/music_module.h"
#include "shell/music_player.h"

namespace demo {

bool renderShowMusic(std::int64_t firstFrame, std::int64_t count,
                     std::vector<std::int16_t>& frames) {
    // The same module through the same load path as the demo, with no device.
    MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);
    std::vector<std::int16_t> song(static_cast<std::size_t>(2 * (firstFrame + count)));
    if (!music.renderOffline(song.data(), static_cast<int>(firstFrame + count))) {
        std::fprintf(stderr, "demo-capture: the music cannot be rendered\n");
        return false;
    }
    frames.assign(song.begin() + 2 * firstFrame, song.end());
    return true;
}

}  // namespace demo
