// make-music: writes the demo's XM module, generated from the score and the
// synthesised samples, to the file named on the command line.
//   make-music data/music.xm
#include <cstdio>

#include "tools/music/song.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-music OUTPUT.xm\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = demo::xm::writeModule(demo::song::buildSong());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%s: %zu bytes\n", argv[1], bytes.size());
    return 0;
}
