// render-music: renders the embedded music module to a WAV file (44100 Hz,
// 16-bit stereo) through the show's own player, without an audio device.
//   render-music OUT.wav [SECONDS]   (default: one pass of the order list)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/music_module.h"
#include "shell/music_player.h"

namespace {

void put16(std::FILE* f, unsigned v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, std::uint32_t v) {
    put16(f, v & 0xFFFF);
    put16(f, v >> 16);
}

/// A canonical 44-byte PCM WAV header followed by the samples, little-endian.
bool writeWav(const char* path, const std::vector<std::int16_t>& samples, int rate) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);  // format chunk size
    put16(f, 1);   // PCM
    put16(f, 2);   // channels
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate) * 4);  // bytes a second
    put16(f, 4);                                     // bytes a frame
    put16(f, 16);                                    // bits a sample
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // An option is never taken for the name of the file to write.
    const bool help =
        argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(help ? stdout : stderr, "usage: render-music OUT.wav [SECONDS]\n");
        return help ? 0 : 2;
    }
    demo::MusicPlayer music(demo::kMusicModule, demo::kMusicModuleLength, nullptr);
    if (!music.loaded) return 1;
    const double seconds = argc == 3 ? std::atof(argv[2]) : music.passMilliseconds() / 1000.0;
    const int frames = static_cast<int>(seconds * demo::MusicPlayer::kSampleRate);
    if (frames <= 0) {
        std::fprintf(stderr, "render-music: nothing to render\n");
        return 2;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
    music.renderOffline(samples.data(), frames);
    if (!writeWav(argv[1], samples, demo::MusicPlayer::kSampleRate)) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%s: %.3f s (one pass: %.3f s)\n", argv[1], seconds,
                music.passMilliseconds() / 1000.0);
    return 0;
}
