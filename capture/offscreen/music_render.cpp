#include "capture/offscreen/music_render.h"

#include <algorithm>
#include <vector>

#include "capture/output/wav_writer.h"
#include "capture/process/stop_request.h"
#include "data/music_module.h"
#include "shell/music_player.h"

namespace demo {

std::int64_t soundFrameAt(std::int64_t us) {
    return us * MusicPlayer::kSampleRate / 1000000;
}

bool writeShowMusic(const std::string& path, std::int64_t firstFrame, std::int64_t count,
                    std::string& error) {
    constexpr std::int64_t kPiece = MusicPlayer::kSampleRate;  // frames: one second
    // The same module through the same load path as the demo, with no device.
    MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);
    if (!music.beginOffline()) {
        error = "the music cannot be rendered";
        return false;
    }
    WavWriter wav;
    if (!wav.open(path, MusicPlayer::kSampleRate, count, error)) return false;
    std::vector<std::int16_t> piece(2 * kPiece);
    const std::int64_t end = firstFrame + count;
    for (std::int64_t at = 0; at < end; at += kPiece) {
        if (stopRequested()) {
            error = "stopped";
            return false;
        }
        const std::int64_t frames = std::min(kPiece, end - at);
        music.renderNext(piece.data(), static_cast<int>(frames));
        // The song is played from its start; what lies before the range is dropped.
        const std::int64_t skip = std::clamp<std::int64_t>(firstFrame - at, 0, frames);
        if (skip < frames && !wav.write(piece.data() + 2 * skip, frames - skip, error))
            return false;
    }
    return wav.close(error);
}

}  // namespace demo
