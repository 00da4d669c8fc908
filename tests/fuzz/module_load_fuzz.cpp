// libFuzzer target: any bytes as the music module image, through the
// MemoryFile callbacks and libxmp's loader as the show loads its music; a
// module that loads is then played for a moment, as the show would. Must
// never crash, hang or leak, whatever the bytes.
//
// libxmp comes from the system, without coverage instrumentation, so the
// fuzzer could not tell one of its parse paths from another. The file reads
// and seeks it makes are the trace of those paths: the linker routes them
// through the wrappers below (--wrap), which mark where and how much was
// read in libFuzzer's extra counters, so inputs that take the loader
// somewhere new are kept.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "shell/memory_file.h"
#include "shell/music_player.h"

namespace {

constexpr int kPositionBuckets = 256;  // 256-byte steps of the read position
constexpr int kSizeBuckets = 16;       // log2 of the read size
constexpr int kSeekKinds = 3 * 32;     // mode × log2 of the offset's size and its sign

__attribute__((used, section("__libfuzzer_extra_counters")))
std::uint8_t counters[kPositionBuckets * kSizeBuckets + kSeekKinds];

int log2Bucket(std::int64_t n, int buckets) {
    int b = 0;
    while (n > 1 && b < buckets - 1) {
        n >>= 1;
        ++b;
    }
    return b;
}

void mark(int index) {
    if (counters[index] < 255) ++counters[index];
}

}  // namespace

// The MemoryFile operations the load calls, seen on their way through.
extern "C" {
std::int32_t __real__ZN4demo10MemoryFile4readEPvi(demo::MemoryFile*, void*, std::int32_t);
void __real__ZN4demo10MemoryFile4seekEii(demo::MemoryFile*, std::int32_t, int);

std::int32_t __wrap__ZN4demo10MemoryFile4readEPvi(demo::MemoryFile* file, void* buffer,
                                                  std::int32_t size) {
    const int position = file->position / 256;
    mark((position < kPositionBuckets ? position : kPositionBuckets - 1) * kSizeBuckets +
         log2Bucket(size, kSizeBuckets));
    return __real__ZN4demo10MemoryFile4readEPvi(file, buffer, size);
}

void __wrap__ZN4demo10MemoryFile4seekEii(demo::MemoryFile* file, std::int32_t offset, int mode) {
    const int kind = (mode >= 0 && mode <= 2 ? mode : 2) * 32 + (offset < 0 ? 16 : 0) +
                     log2Bucket(offset < 0 ? -static_cast<std::int64_t>(offset) : offset, 16);
    mark(kPositionBuckets * kSizeBuckets + kind);
    __real__ZN4demo10MemoryFile4seekEii(file, offset, mode);
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int length = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    demo::MusicPlayer music(data, length, nullptr);
    if (music.loaded) {
        static std::int16_t frames[2 * 4096];  // 93 ms of stereo at 44100 Hz
        music.renderOffline(frames, 4096);
    }
    return 0;
}
